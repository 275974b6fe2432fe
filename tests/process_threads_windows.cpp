// Windows side of tests/process_threads.hpp.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <atomic>

#include "tests/process_threads.hpp"

namespace {

// Threads that have run OnThreadEvent's attach, and the event it sets after
// each: the one that StartThreads waits on, once it has made it.
std::atomic<unsigned long> started_threads{0};
std::atomic<HANDLE> started_event{nullptr};

// The program's thread-attach callback, which the loader calls in every new
// thread before the thread's own function, once the thread has its own
// thread environment and talks to the system as any other thread.
void NTAPI OnThreadEvent(PVOID /*module*/, DWORD reason, PVOID /*reserved*/) {
  if (reason == DLL_THREAD_ATTACH) {
    started_threads.fetch_add(1);
    if (const HANDLE event = started_event.load()) {
      (void)SetEvent(event);
    }
  }
}

// The executable's TLS directory calls every callback in the .CRT$XL*
// sections, in the order of their names; the C runtime's own come first.
extern "C" __attribute__((section(".CRT$XLY"), used))
const PIMAGE_TLS_CALLBACK shapes_thread_event_callback = OnThreadEvent;

}  // namespace

namespace ProcessThreads {

std::size_t ThreadCount() noexcept {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return 0;
  }
  const DWORD process = GetCurrentProcessId();
  std::size_t count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == process) {
      ++count;
    }
  }
  (void)CloseHandle(snapshot);
  return count;
}

bool StartThreads(void (*start)()) {
  // Made once and kept: a callback may still hold it as this returns.
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const std::size_t before = ThreadCount();
  if (event == nullptr || before == 0) {
    return false;
  }
  started_event.store(event);
  const unsigned long started_before = started_threads.load();
  start();
  // A new thread is in the list from the moment it is made, before it runs.
  const std::size_t after = ThreadCount();
  const std::size_t new_threads = after > before ? after - before : 0;
  while (started_threads.load() - started_before < new_threads) {
    (void)WaitForSingleObject(event, INFINITE);
  }
  return true;
}

}  // namespace ProcessThreads
