// shapes-demo as a process whose standard output the system refuses: a full
// device, a closed descriptor, a pipe without a reader, and a file-size
// limit that cuts the output in the middle of a line. Each must end in the
// failure report on standard error and exit status 1, never in a silent
// death or a loop. And standard output that refuses nothing: a full
// non-blocking pipe or socket, which only asks the program to wait (and
// refuses once its reader is gone), and one file for
// both streams, where the order of the two shows. POSIX only: it arranges
// the descriptors with fork/exec.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_file.hpp"

namespace {

const char* const kProgram = SHAPES_DEMO_PATH;
const char* const kDemoRuns = DEMO_RUNS_PATH;
const char* const kTrace = SHAPES_TRACE_PATH;
// The emulator that runs the programs in a cross build ("" natively).
const char* const kEmulator = SHAPES_DEMO_EMULATOR;

// Replaces the child with `program` (and its one `argument`, if any), through
// the emulator in a cross build. Returns only if exec failed.
void Exec(const char* program, const char* argument = nullptr) {
  if (*kEmulator != '\0') {
    execl(kEmulator, kEmulator, program, argument, static_cast<char*>(nullptr));
  } else {
    execl(program, program, argument, static_cast<char*>(nullptr));
  }
}

std::string ExpectedBytes(const char* name) {
  std::ifstream in(std::string(EXPECTED_DIR "/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
  std::string err;
  int exit_status = -1;  // -1: killed by a signal
  int signal = 0;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Runs `program` with `prepare_stdout` run in the child before exec; its
// standard error is captured.
template <class Prepare>
Outcome RunProgram(const char* program, const Prepare& prepare_stdout) {
  int err_pipe[2];
  EXPECT_EQ(pipe(err_pipe), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(err_pipe[1], STDERR_FILENO);
    close(err_pipe[0]);
    close(err_pipe[1]);
    prepare_stdout();
    Exec(program);
    _exit(127);
  }
  close(err_pipe[1]);
  Outcome outcome;
  outcome.err = ReadAll(err_pipe[0]);
  close(err_pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

template <class Prepare>
Outcome RunDemo(const Prepare& prepare_stdout) {
  return RunProgram(kProgram, prepare_stdout);
}

std::string Report(const std::string& reason) {
  return "\r\nraised DEVICE_ERROR : standard output: " + reason + "\r\n";
}

// Standard output that refuses the first write, each set up in the child
// before exec; the refusal and the system's reason for it.
struct Refusal {
  const char* name;
  void (*prepare_stdout)();
  int error;
};

const Refusal kRefusals[] = {
    {"FullDevice",
     [] {
       const int fd = open("/dev/full", O_WRONLY);
       dup2(fd, STDOUT_FILENO);
       close(fd);
     },
     ENOSPC},
    {"ClosedStandardOutput", [] { close(STDOUT_FILENO); }, EBADF},
    {"PipeWithoutReader",
     [] {
       int out_pipe[2];
       if (pipe(out_pipe) != 0) _exit(127);
       close(out_pipe[0]);  // the reader is gone before the first write
       dup2(out_pipe[1], STDOUT_FILENO);
       close(out_pipe[1]);
       signal(SIGPIPE, SIG_DFL);  // the program must protect itself
     },
     EPIPE},
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

class RefusedFirstWrite : public ::testing::TestWithParam<Refusal> {};

// No signal (SIGPIPE included) and no loop: the failure report with the
// system's reason, and exit status 1.
TEST_P(RefusedFirstWrite, EndsInTheFailureReport) {
  const Outcome outcome = RunDemo(GetParam().prepare_stdout);
  EXPECT_EQ(outcome.signal, 0) << "killed by signal " << outcome.signal;
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.err, Report(std::strerror(GetParam().error)));
}

// shapes-trace writes its own text, not through the run's output: the same
// report and status.
TEST_P(RefusedFirstWrite, TraceEndsInTheSameReport) {
  const Outcome outcome = RunProgram(kTrace, GetParam().prepare_stdout);
  EXPECT_EQ(outcome.signal, 0) << "killed by signal " << outcome.signal;
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.err, Report(std::strerror(GetParam().error)));
}

INSTANTIATE_TEST_SUITE_P(RefusedOutput, RefusedFirstWrite, ::testing::ValuesIn(kRefusals),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The system takes the first 30 bytes and refuses the rest: line 2 is cut
// after "Circle Di", and shutdown's own line end is refused as well. The
// first refusal is the one reported, and nothing loops.
TEST(RefusedOutput, CutInTheMiddleOfALine) {
  const TempFile file;
  ASSERT_GE(file.fd(), 0) << file.path();
  const int fd = file.fd();
  const Outcome outcome = RunDemo([fd] {
    dup2(fd, STDOUT_FILENO);
    signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing
    const rlimit limit{30, 30};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(file.Contents(), ExpectedBytes("complete.out").substr(0, 30));
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.err, Report(std::strerror(EFBIG)));
}

// Where the kernel's files of each process are: /proc, or
// SHAPES_TEST_PROC_DIR (a test sets it to a folder without them to see the
// skip below).
std::string ProcDir() {
  const char* dir = std::getenv("SHAPES_TEST_PROC_DIR");
  return dir != nullptr && *dir != '\0' ? dir : "/proc";
}

std::string SyscallFile(pid_t pid) { return ProcDir() + "/" + std::to_string(pid) + "/syscall"; }

// The system call a process is blocked in, from /proc/PID/syscall: its
// number, or -1 while it runs (or once it is gone).
long BlockedIn(pid_t pid) {
  std::ifstream file(SyscallFile(pid));
  long number = -1;
  if (!(file >> number)) {
    return -1;  // "running", or no such process
  }
  return number;
}

// Why the system call a child is blocked in cannot be read here ("" where
// it can): the kernel may lack the file, or ptrace's rules (Yama, a
// container's) may refuse it. Asked of a child that only waits.
std::string WhyChildCallUnreadable() {
  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  const std::string path = SyscallFile(child);
  std::string why;
  char text[128];
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || read(fd, text, sizeof text) < 0) {
    why = path + ": " + std::strerror(errno);
  }
  if (fd >= 0) close(fd);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return why;
}

bool IsPollCall(long number) {
  return number == SYS_ppoll || number == SYS_pselect6
#ifdef SYS_poll
         || number == SYS_poll
#endif
#ifdef SYS_select
         || number == SYS_select
#endif
      ;
}

// What standard output is connected to: a pipe, or a stream socket (as an
// inetd-style service or a test harness may give).
enum class Connection { kPipe, kSocket };

void PrintTo(Connection connection, std::ostream* os) {
  *os << (connection == Connection::kPipe ? "Pipe" : "Socket");
}

// The parent left standard output non-blocking and the pipe or socket is full
// when the program starts, so its first write answers EAGAIN. That refuses
// nothing: the program must wait until the reader makes room.
class NonBlockingOutput : public ::testing::TestWithParam<Connection> {
 protected:
  void SetUp() override {
    if (*kEmulator != '\0') {
      // /proc/PID/syscall shows the emulator's host system calls, numbered
      // for the host's CPU, not the program's.
      GTEST_SKIP() << "skipped: under an emulator the wait cannot be seen in /proc";
    }
    if (const std::string why = WhyChildCallUnreadable(); !why.empty()) {
      GTEST_SKIP() << "skipped: the wait cannot be seen, " << why;
    }
    int out_pipe[2];  // [0] the test's reading end, [1] the program's standard output
    int err_pipe[2];
    if (GetParam() == Connection::kPipe) {
      ASSERT_EQ(pipe(out_pipe), 0);
    } else {
      ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, out_pipe), 0);
    }
    ASSERT_EQ(pipe(err_pipe), 0);
    ASSERT_EQ(fcntl(out_pipe[1], F_SETFL, O_NONBLOCK), 0);
    const std::string block(4096, 'f');
    for (std::size_t size = block.size(); size > 0; size /= 2) {
      ssize_t taken = 0;  // a socket may take part of a block
      while ((taken = write(out_pipe[1], block.data(), size)) > 0) {
        filler_.append(block, 0, static_cast<std::size_t>(taken));
      }
    }
    ASSERT_EQ(errno, EAGAIN);

    child_ = fork();
    if (child_ == 0) {
      dup2(out_pipe[1], STDOUT_FILENO);
      dup2(err_pipe[1], STDERR_FILENO);
      close(out_pipe[0]);
      close(out_pipe[1]);
      close(err_pipe[0]);
      close(err_pipe[1]);
      Exec(kProgram);
      _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    out_ = out_pipe[0];
    err_ = err_pipe[0];
  }

  void TearDown() override {
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }

  // Returns once the program waits for room, or has ended (then the checks
  // show what it did instead). A program that does neither within
  // kWaitLimit (spinning on EAGAIN, say) is ended and the test fails with
  // what it was doing: the caller wraps this in ASSERT_NO_FATAL_FAILURE.
  void WaitUntilProgramWaits() {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    long call = -1;
    while (!IsPollCall(call = BlockedIn(child_))) {
      if (waitpid(child_, &status_, WNOHANG) == child_) {
        ended_ = true;
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(child_, SIGKILL);
        waitpid(child_, &status_, 0);
        ended_ = true;
        FAIL() << "shapes-demo did not wait in poll() for room on its full standard output "
               << "within " << kWaitLimit.count() << " s; last seen "
               << (call < 0 ? std::string("running") : "in system call " + std::to_string(call));
      }
      usleep(1000);
    }
  }

  // Far above the program's start-up, even under an emulator.
  static constexpr std::chrono::seconds kWaitLimit{30};

  // Standard error to its end, then the exit status.
  std::string Finish() {
    std::string err = ReadAll(err_);
    if (!ended_) {
      waitpid(child_, &status_, 0);
    }
    return err;
  }

  std::string filler_;  // what fills the pipe before the program starts
  pid_t child_ = -1;
  int out_ = -1;
  int err_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

// Then everything goes out once, in order.
TEST_P(NonBlockingOutput, FullOutputIsWaitedFor) {
  ASSERT_NO_FATAL_FAILURE(WaitUntilProgramWaits());
  const std::string out = ReadAll(out_);
  const std::string err = Finish();
  EXPECT_EQ(out.substr(0, filler_.size()), filler_);
  EXPECT_EQ(out.substr(std::min(filler_.size(), out.size())), ExpectedBytes("complete.out"));
  EXPECT_EQ(err, "");
  EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << "status " << status_;
}

// The reader goes away while the program waits (the socket's peer closes):
// that is a real refusal, reported with the system's reason, and the wait
// ends.
TEST_P(NonBlockingOutput, ReaderGoneWhileWaiting) {
  ASSERT_NO_FATAL_FAILURE(WaitUntilProgramWaits());
  close(out_);
  out_ = -1;
  const std::string err = Finish();
  EXPECT_EQ(err, Report(std::strerror(EPIPE)));
  EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 1) << "status " << status_;
}

INSTANTIATE_TEST_SUITE_P(Output, NonBlockingOutput,
                         ::testing::Values(Connection::kPipe, Connection::kSocket),
                         [](const auto& param_info) {
                           return std::string(param_info.param == Connection::kPipe ? "Pipe"
                                                                                    : "Socket");
                         });

// Standard output and standard error in one file, as "program >file 2>&1"
// gives: a failed check after the sixth label ends that line on standard
// output before the first byte of the report.
TEST(SharedOutput, LineEndComesBeforeTheReport) {
  const TempFile file;
  ASSERT_GE(file.fd(), 0) << file.path();
  const pid_t child = fork();
  if (child == 0) {
    dup2(file.fd(), STDOUT_FILENO);
    dup2(file.fd(), STDERR_FILENO);
    Exec(kDemoRuns, "tag-object");
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(file.Contents(), ExpectedBytes("tag-position.out") + ExpectedBytes("tag.err"));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
}

}  // namespace
