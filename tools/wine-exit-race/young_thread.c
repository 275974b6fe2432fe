/* A Windows console program that ends while a thread it has just started may
 * still be starting: the smallest program that crashes 32-bit wine at exit
 * now and then on a loaded host (status 139, SIGSEGV in wine's signal
 * handler). It is what GoogleTest's ThreadLocal does on Windows the first
 * time a thread uses one (SCOPED_TRACE, a failure, a skip): it opens the
 * thread and starts a watcher thread that waits for it to end, then the
 * program returns from main.
 *
 *   i686-w64-mingw32-gcc -O2 -o young_thread.exe young_thread.c
 *   wine young_thread.exe          (status 0, or 139 when the race is lost)
 *   wine young_thread.exe settled  (waits until the thread runs: always 0)
 *
 * Windows ends the watcher with the process whatever it is doing; nothing
 * here locks or leaks anything that the exit does not clean up. With the
 * argument "settled" the program returns only once the watcher has begun
 * to run its own function: the same program without the young thread. */
#include <windows.h>

static HANDLE running;

static DWORD WINAPI WatchThread(LPVOID thread) {
  SetEvent(running);
  WaitForSingleObject((HANDLE)thread, INFINITE);
  CloseHandle((HANDLE)thread);
  return 0;
}

int main(int argc, char** argv) {
  HANDLE self = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
  DWORD id;
  HANDLE watcher;
  running = CreateEventW(NULL, TRUE, FALSE, NULL);
  if (self == NULL || running == NULL) return 2;
  /* Made suspended, given this thread's priority and resumed: GoogleTest's
   * StartWatcherThreadFor, step by step. */
  watcher = CreateThread(NULL, 0, WatchThread, self, CREATE_SUSPENDED, &id);
  if (watcher == NULL) return 3;
  SetThreadPriority(watcher, GetThreadPriority(GetCurrentThread()));
  ResumeThread(watcher);
  CloseHandle(watcher);
  if (argc > 1 && lstrcmpA(argv[1], "settled") == 0) {
    WaitForSingleObject(running, INFINITE);
  }
  return 0;
}
