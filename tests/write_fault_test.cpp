// Every write of a run refused or interrupted in turn, at the system-call
// level, on the built programs as they are: strace's fault injection
// (-e inject=write:error=E:when=N) makes the Nth write(2) of the process
// return E without running it, or (retval=K) claim that only K bytes were
// taken.
//
// The expected bytes come from the run's own writes, the table below: the
// six lines, each written as its label, its number and a line end, 18
// writes in all. An interruption (EINTR) or a full non-blocking descriptor
// (EAGAIN) must lose nothing. Any other error must leave on standard output
// exactly the bytes written before it, then the line end that shutdown
// writes when that line was unfinished; standard error holds the report of
// the first refusal, and the exit status is 1, even when the report itself
// is refused.
//
// A full descriptor (EAGAIN) is waited for with poll(); poll is traced, so
// that it can fail too (-e inject=poll:error=ENOMEM): an interruption means
// waiting again, anything else is a refusal. Standard output broken while
// the program waits (a pipe without reader, a socket whose peer is closed)
// ends the wait after one more write, whose answer is the refusal.
//
// Where standard output is kept, a case runs twice: with standard output
// and standard error in two files, and with both in one file, where the
// order of the two streams shows. Needs strace and a host that allows
// ptrace; without them the tests are skipped and say why.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_file.hpp"

namespace {

const char* const kStrace = STRACE_PATH;
const char* const kProgram = SHAPES_DEMO_PATH;
const char* const kDemoRuns = DEMO_RUNS_PATH;

// --- The run's own writes ----------------------------------------------------

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr const char* kLineEnd = "\r\n";

// The writes of a complete run, in order: label, number, line end per line,
// as the expected output (complete.out) holds them. A line's label runs up to
// and with its last ": ", its number is the rest before the line end. A file
// that does not read as such lines stops the test program, with the reason,
// before any test.
const std::vector<std::string>& RunWrites() {
  static const std::vector<std::string> writes = [] {
    const std::string path = EXPECTED_DIR "/complete.out";
    const std::string output = ReadFile(path);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < output.size() || pieces.empty()) {
      const std::size_t end = output.find(kLineEnd, start);
      const std::size_t colon = end == std::string::npos ? end : output.rfind(": ", end);
      if (colon == std::string::npos || colon < start) {
        std::fprintf(stderr, "%s: not lines of a label, a number and CR LF, from byte %zu\n",
                     path.c_str(), start);
        std::exit(EXIT_FAILURE);
      }
      const std::size_t number = colon + 2;
      pieces.insert(pieces.end(), {output.substr(start, number - start),
                                   output.substr(number, end - number), kLineEnd});
      start = end + 2;
    }
    return pieces;
  }();
  return writes;
}

// 1 to the number of writes of a complete run.
auto WriteNumbers() { return ::testing::Range<std::size_t>(1, RunWrites().size() + 1); }

std::string Join(const std::vector<std::string>& writes, std::size_t count) {
  return std::accumulate(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(count),
                         std::string());
}

std::string Report(const std::string& kind_and_message) {
  return std::string(kLineEnd) + "raised " + kind_and_message + kLineEnd;
}
std::string DeviceReport(int error) {
  return Report(std::string("DEVICE_ERROR : standard output: ") + std::strerror(error));
}

// demo_runs tag-object: the heap copy is an Object, so line 5 shows
// 0.00 and line 6 stops after its label. Its bytes are the ones the other
// process tests expect: 16 writes, then shutdown's line end (write 17) and
// the report (write 18).
std::string TagCheckOutput() { return ReadFile(EXPECTED_DIR "/tag-position.out"); }
std::string TagCheckReport() { return ReadFile(EXPECTED_DIR "/tag.err"); }

// --- Running a program under strace -----------------------------------------

enum class Streams {
  kSeparate,           // standard output and standard error in two files
  kShared,             // both in one file, as "program >file 2>&1" does
  kFullDevice,         // standard output on /dev/full, standard error in a file
  kPipeWithoutReader,  // standard output a pipe whose reader is gone; error in a file
  kSocketPeerClosed,   // standard output a stream socket whose peer is closed; error in a file
};

// Whether standard output is a file the test reads back.
bool OutputKept(Streams streams) {
  return streams == Streams::kSeparate || streams == Streams::kShared;
}

struct Outcome {
  std::string out;  // kShared: both streams; the others but kSeparate: nothing
  std::string err;  // kShared: empty
  std::string trace;
  int exit_status = -1;  // -1: killed by a signal
  int signal = 0;
};

// Runs `command` under strace with `strace_options`, the trace written to a
// file: every write with its arguments as raw numbers, and poll (or ppoll,
// whichever the C library calls), where the program waits for a full
// descriptor. strace injects faults only into the calls it traces.
Outcome RunTraced(const std::vector<std::string>& strace_options,
                  const std::vector<std::string>& command, Streams streams) {
  TempFile out, err, trace;
  std::vector<std::string> argv_strings = {
      kStrace, "-q", "-o", trace.path(), "-e", "trace=write,?poll,?ppoll", "-e", "raw=write"};
  argv_strings.insert(argv_strings.end(), strace_options.begin(), strace_options.end());
  argv_strings.emplace_back("--");
  argv_strings.insert(argv_strings.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (std::string& s : argv_strings) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    int stdout_fd = out.fd();
    if (streams == Streams::kFullDevice) {
      stdout_fd = open("/dev/full", O_WRONLY);
    }
    int ends[2];
    if (streams == Streams::kPipeWithoutReader && pipe(ends) == 0) {
      close(ends[0]);
      stdout_fd = ends[1];
    }
    if (streams == Streams::kSocketPeerClosed && socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
      close(ends[1]);
      stdout_fd = ends[0];
    }
    dup2(stdout_fd, STDOUT_FILENO);
    dup2(streams == Streams::kShared ? out.fd() : err.fd(), STDERR_FILENO);
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    execv(kStrace, argv.data());
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (OutputKept(streams)) outcome.out = out.Contents();
  outcome.err = err.Contents();
  outcome.trace = trace.Contents();
  return outcome;
}

// Why strace cannot trace a program here, or nothing when it can. Asked
// only when a run shows strace's own complaint ("strace: ..." in the trace
// or on a stream), so a working host pays for no extra run.
std::optional<std::string> StraceUnavailable() {
  static const std::optional<std::string> reason = []() -> std::optional<std::string> {
    const Outcome probe = RunTraced({}, {"/bin/true"}, Streams::kSeparate);
    if (probe.exit_status != 0) {
      return "strace cannot trace a process on this host (is ptrace allowed?): " + probe.trace +
             probe.err;
    }
    return std::nullopt;
  }();
  return reason;
}

std::optional<std::string> NotTraced(const Outcome& run) {
  const auto complains = [](const std::string& text) {
    return text.find("strace: ") != std::string::npos;  // also "/usr/bin/strace: "
  };
  if (!complains(run.trace) && !complains(run.err) && !complains(run.out)) {
    return std::nullopt;
  }
  return StraceUnavailable();
}

#define SKIP_WITHOUT_STRACE()                                                     \
  if (access(kStrace, X_OK) != 0) {                                               \
    GTEST_SKIP() << "strace not found at configure time (Debian package strace)"; \
  }

#define SKIP_IF_NOT_TRACED(run)                     \
  if (const auto reason = NotTraced(run); reason) { \
    GTEST_SKIP() << *reason;                        \
  }

// One write(2) as the raw trace shows it.
struct WriteCall {
  int fd;
  std::size_t size;
  std::string result;  // the byte count in hex, or "-1 ENAME"
  bool operator==(const WriteCall&) const = default;
};

std::ostream& operator<<(std::ostream& os, const WriteCall& call) {
  return os << "write(" << call.fd << ", " << call.size << ") = " << call.result;
}

// The write calls of a trace made with -e raw=write:
//   write(0x1, 0x55e2881d8042, 0x10)        = 0x5 (INJECTED)
//   write(0x1, 0x55e2881d8047, 0xb)         = -1 ENOSPC (No space left on device)
std::vector<WriteCall> WriteCalls(const std::string& trace) {
  std::vector<WriteCall> calls;
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    unsigned fd = 0;
    unsigned long size = 0;
    int consumed = 0;
    if (std::sscanf(line.c_str(), "write(%x, %*x, %lx) = %n", &fd, &size, &consumed) != 2 ||
        consumed == 0) {
      continue;
    }
    std::istringstream rest(line.substr(static_cast<std::size_t>(consumed)));
    std::string result, name;
    rest >> result;
    if (result == "-1") {
      rest >> name;
      result += " " + name;
    }
    calls.push_back({static_cast<int>(fd), size, result});
  }
  return calls;
}

// What each poll (or ppoll) of descriptor `fd` returned, as the trace shows it:
//   poll([{fd=1, events=POLLOUT}], 1, -1)   = 1 ([{fd=1, revents=POLLOUT|POLLERR}])
// gives "1 ([{fd=1, revents=POLLOUT|POLLERR}])".
std::vector<std::string> PollResults(const std::string& trace, int fd) {
  std::vector<std::string> results;
  std::istringstream lines(trace);
  std::string line;
  const std::string wanted = "poll([{fd=" + std::to_string(fd) + ",";
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find(" = ");
    if ((line.starts_with(wanted) || line.starts_with("p" + wanted)) &&
        equals != std::string::npos) {
      results.push_back(line.substr(equals + 3));
    }
  }
  return results;
}

std::string Hex(std::size_t n) {
  std::ostringstream os;
  os << "0x" << std::hex << n;
  return os.str();
}

// --- The uninjected run: the table is the run's own writes --------------------

TEST(WriteTable, IsTheUninjectedRunsWrites) {
  SKIP_WITHOUT_STRACE();
  const Outcome run = RunTraced({}, {kProgram}, Streams::kSeparate);
  SKIP_IF_NOT_TRACED(run);
  std::vector<WriteCall> expected;
  for (const std::string& text : RunWrites()) {
    expected.push_back({1, text.size(), Hex(text.size())});
  }
  EXPECT_EQ(WriteCalls(run.trace), expected) << run.trace;
  EXPECT_EQ(run.out, ReadFile(EXPECTED_DIR "/complete.out"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// --- Each write of a complete run, each error ----------------------------------

struct Error {
  int number;
  const char* name;
  bool transient;  // nothing was refused: the write must be made again
};
constexpr Error kErrors[] = {
    {EINTR, "EINTR", true},  {EAGAIN, "EAGAIN", true}, {ENOSPC, "ENOSPC", false},
    {EPIPE, "EPIPE", false}, {EIO, "EIO", false},      {EBADF, "EBADF", false},
};

void PrintTo(const Error& error, std::ostream* os) { *os << error.name; }

std::string Inject(const Error& error, std::size_t when) {
  return "inject=write:error=" + std::string(error.name) + ":when=" + std::to_string(when);
}

struct Expected {
  std::string out, err;
  int exit_status;
};

// Checks a run in both stream arrangements against what is expected with
// the streams apart, and its trace with `check_trace` when given.
void ExpectRun(const std::vector<std::string>& command,
               const std::vector<std::string>& strace_options, const Expected& expected,
               const std::function<void(const std::string& trace)>& check_trace = nullptr) {
  for (const Streams streams : {Streams::kSeparate, Streams::kShared}) {
    const bool shared = streams == Streams::kShared;
    SCOPED_TRACE(shared ? "one file for both streams" : "two files");
    const Outcome run = RunTraced(strace_options, command, streams);
    SKIP_IF_NOT_TRACED(run);
    if (check_trace) {
      check_trace(run.trace);
    }
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, expected.exit_status);
    if (shared) {
      EXPECT_EQ(run.out, expected.out + expected.err);
    } else {
      EXPECT_EQ(run.out, expected.out);
      EXPECT_EQ(run.err, expected.err);
    }
  }
}

void ExpectRun(const std::vector<std::string>& command, const std::string& inject,
               const Expected& expected) {
  ExpectRun(command, {"-e", inject}, expected);
}

class EveryWrite : public ::testing::TestWithParam<std::tuple<std::size_t, Error>> {};

// A complete run whose write n (from 1) met `error`.
Expected AfterError(std::size_t n, const Error& error) {
  const std::vector<std::string> writes = RunWrites();
  if (error.transient) {
    return {Join(writes, writes.size()), "", 0};
  }
  const std::string before = Join(writes, n - 1);
  const bool line_unfinished = !before.empty() && !before.ends_with(kLineEnd);
  return {before + (line_unfinished ? kLineEnd : ""), DeviceReport(error.number), 1};
}

TEST_P(EveryWrite, LosesNothingOrReportsTheRefusalExactly) {
  SKIP_WITHOUT_STRACE();
  const auto [n, error] = GetParam();  // write n (from 1) fails with error
  ExpectRun({kProgram}, Inject(error, n), AfterError(n, error));
}

INSTANTIATE_TEST_SUITE_P(WriteFault, EveryWrite,
                         ::testing::Combine(WriteNumbers(), ::testing::ValuesIn(kErrors)),
                         [](const auto& param_info) {
                           return "write" + std::to_string(std::get<0>(param_info.param)) + "_" +
                                  std::get<1>(param_info.param).name;
                         });

// --- After the run failed: shutdown's line end and the report ------------------

// The report of a run whose own failure came first: refusing or interrupting
// the report, or the line end before it, never changes which failure is
// reported, and the exit status stays 1.
class AfterTheFailure : public ::testing::TestWithParam<Error> {};

// shapes-demo on a full device: the first write is refused (ENOSPC), so no
// line was started and the report is write 2.
TEST_P(AfterTheFailure, ReportOfARefusedOutput) {
  SKIP_WITHOUT_STRACE();
  const Error error = GetParam();
  const Outcome run = RunTraced({"-e", Inject(error, 2)}, {kProgram}, Streams::kFullDevice);
  SKIP_IF_NOT_TRACED(run);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, error.transient ? DeviceReport(ENOSPC) : "");
  const std::vector<WriteCall> calls = WriteCalls(run.trace);
  ASSERT_GE(calls.size(), 2U) << run.trace;
  EXPECT_EQ(calls[0], (WriteCall{1, RunWrites()[0].size(), "-1 ENOSPC"}));
  EXPECT_EQ(calls[1].fd, 2);
  EXPECT_EQ(calls[1].size, DeviceReport(ENOSPC).size());
}

// A failed tag check after the sixth label: shutdown's line end is write 17.
TEST_P(AfterTheFailure, ShutdownLineEndAfterAFailedCheck) {
  SKIP_WITHOUT_STRACE();
  const Error error = GetParam();
  const std::string output = TagCheckOutput();
  ASSERT_TRUE(output.ends_with(kLineEnd));  // shutdown's line end
  ExpectRun({kDemoRuns, "tag-object"}, Inject(error, 17),
            {error.transient ? output : output.substr(0, output.size() - 2), TagCheckReport(), 1});
}

// The same run with its report (write 18) refused or interrupted.
TEST_P(AfterTheFailure, ReportOfAFailedCheck) {
  SKIP_WITHOUT_STRACE();
  const Error error = GetParam();
  ExpectRun({kDemoRuns, "tag-object"}, Inject(error, 18),
            {TagCheckOutput(), error.transient ? TagCheckReport() : "", 1});
}

INSTANTIATE_TEST_SUITE_P(WriteFault, AfterTheFailure, ::testing::ValuesIn(kErrors),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A run that ended well but left its line unfinished (demo_runs
// no-line-end writes the label of line 1, write 1, and returns): a
// refusal of shutdown's line end (write 2) is then the failure reported, and
// the exit status is 1.
class UnfinishedLine : public ::testing::TestWithParam<Error> {};

TEST_P(UnfinishedLine, ShutdownLineEndRefusedIsTheFailure) {
  SKIP_WITHOUT_STRACE();
  const Error error = GetParam();
  const std::string label = RunWrites()[0];
  ExpectRun({kDemoRuns, "no-line-end"}, Inject(error, 2),
            error.transient ? Expected{label + kLineEnd, "", 0}
                            : Expected{label, DeviceReport(error.number), 1});
}

INSTANTIATE_TEST_SUITE_P(WriteFault, UnfinishedLine, ::testing::ValuesIn(kErrors),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// --- Short writes -------------------------------------------------------------

// Write n claims that only the first half of its bytes were taken (strace
// drops them all): the program must write the other half, and everything
// after it, and nothing again.
class ShortWrite : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ShortWrite, TheRestIsWrittenOnce) {
  SKIP_WITHOUT_STRACE();
  const std::size_t n = GetParam();
  const std::vector<std::string> writes = RunWrites();
  const std::size_t taken = writes[n - 1].size() / 2;
  const std::string inject =
      "inject=write:retval=" + std::to_string(taken) + ":when=" + std::to_string(n);
  std::string expected = Join(writes, writes.size());
  expected.erase(Join(writes, n - 1).size(), taken);  // the bytes strace claimed and dropped
  ExpectRun({kProgram}, inject, {expected, "", 0});
}

INSTANTIATE_TEST_SUITE_P(WriteFault, ShortWrite, WriteNumbers(), [](const auto& param_info) {
  return "write" + std::to_string(param_info.param);
});

// A label partly taken and the rest refused leaves its line unfinished:
// shutdown must try a line end, although only part of the label went out.
TEST(PartlyWritten, ThenRefusedLeavesTheLineUnfinished) {
  SKIP_WITHOUT_STRACE();
  const Outcome run =
      RunTraced({"-e", "inject=write:retval=5:when=1"}, {kProgram}, Streams::kFullDevice);
  SKIP_IF_NOT_TRACED(run);
  const std::string report = DeviceReport(ENOSPC);
  const std::size_t label = RunWrites()[0].size();
  const std::vector<WriteCall> expected = {
      {1, label, "0x5"},            // its first 5 bytes claimed taken
      {1, label - 5, "-1 ENOSPC"},  // the rest refused
      {1, 2, "-1 ENOSPC"},          // shutdown's line end
      {2, report.size(), Hex(report.size())},
  };
  EXPECT_EQ(WriteCalls(run.trace), expected) << run.trace;
  EXPECT_EQ(run.err, report);
  EXPECT_EQ(run.exit_status, 1);
}

// --- Waiting for a descriptor that answers EAGAIN ----------------------------
//
// After EAGAIN the program waits in poll() until standard output takes bytes
// again (EveryWrite: the wait ends well). Here the wait itself goes wrong.

// poll() fails. An interruption only means waiting again; any other error is
// a refusal, reported with poll's own reason, exactly as if the write had
// failed with it: the program must not go on as if the bytes were taken.
class PollFails : public ::testing::TestWithParam<std::tuple<std::size_t, Error>> {};

TEST_P(PollFails, WaitsAgainOrReportsPollsReason) {
  SKIP_WITHOUT_STRACE();
  // Write n answers EAGAIN, every poll fails. Named variables, not a
  // structured binding: the lambda below captures `error`.
  const std::size_t n = std::get<0>(GetParam());
  const Error error = std::get<1>(GetParam());
  const std::vector<std::string> options = {
      "-e", "inject=write:error=EAGAIN:when=" + std::to_string(n), "-e",
      std::string("inject=?poll,?ppoll:error=") + error.name};
  ExpectRun({kProgram}, options, AfterError(n, error), [&error](const std::string& trace) {
    const std::vector<std::string> polls = PollResults(trace, 1);
    ASSERT_FALSE(polls.empty()) << "the program never waited:\n" << trace;
    EXPECT_TRUE(polls[0].starts_with(std::string("-1 ") + error.name)) << polls[0];
  });
}

constexpr Error kPollErrors[] = {{EINTR, "EINTR", true}, {ENOMEM, "ENOMEM", false}};

// The first write of all, the number of line 2 (its label written: shutdown
// ends the line) and the last line end.
INSTANTIATE_TEST_SUITE_P(WriteFault, PollFails,
                         ::testing::Combine(::testing::Values<std::size_t>(1, 5, 18),
                                            ::testing::ValuesIn(kPollErrors)),
                         [](const auto& param_info) {
                           return "write" + std::to_string(std::get<0>(param_info.param)) +
                                  "_poll_" + std::get<1>(param_info.param).name;
                         });

// Standard output broken while the program waits: poll() reports the
// descriptor broken (a pipe without reader: POLLERR; a stream socket whose
// peer is closed: POLLHUP, and nothing else), and one more write brings back
// the system's reason. The kernel answers EPIPE before EAGAIN on such a
// descriptor, so strace supplies the EAGAIN.
struct BrokenOutput {
  const char* name;
  Streams streams;
  const char* poll_reports;  // the revents flag that says broken
  const char* not_reported;  // a flag that must be absent, so that only poll_reports tells
};
constexpr BrokenOutput kBrokenOutputs[] = {
    {"PipeWithoutReader", Streams::kPipeWithoutReader, "POLLERR", "POLLHUP"},
    {"SocketPeerClosed", Streams::kSocketPeerClosed, "POLLHUP", "POLLERR"},
};

void PrintTo(const BrokenOutput& output, std::ostream* os) { *os << output.name; }

// What the descriptor answers after the wait that saw it broken, and the
// refusal that is then reported. Either way exactly one more write follows
// the wait: a program that waited again would loop for as long as the
// descriptor answers EAGAIN (here ten writes, on a real one for ever).
struct AfterTheWait {
  const char* name;
  int eagain_writes;   // the first writes, standard error's included, answer EAGAIN
  const char* answer;  // the write after the wait, as strace shows it
  int reported;
};
constexpr AfterTheWait kAfterTheWait[] = {
    // EAGAIN on the first write only: the write after the wait gives the
    // system's reason, EPIPE.
    {"SystemsReason", 1, "-1 EPIPE", EPIPE},
    // A broken descriptor that answers EAGAIN however often it is asked.
    {"EagainForEver", 10, "-1 EAGAIN", EAGAIN},
};

void PrintTo(const AfterTheWait& after, std::ostream* os) { *os << after.name; }

class BrokenWhileWaiting : public ::testing::TestWithParam<std::tuple<BrokenOutput, AfterTheWait>> {
 protected:
  const BrokenOutput& Output() const { return std::get<0>(GetParam()); }
  const AfterTheWait& After() const { return std::get<1>(GetParam()); }

  // The one wait on standard output, which must have seen the descriptor
  // broken through the flag under test alone.
  void ExpectOneBrokenPoll(const Outcome& run) const {
    const std::vector<std::string> polls = PollResults(run.trace, 1);
    ASSERT_EQ(polls.size(), 1U) << run.trace;
    EXPECT_NE(polls[0].find(Output().poll_reports), std::string::npos) << polls[0];
    EXPECT_EQ(polls[0].find(Output().not_reported), std::string::npos) << polls[0];
  }

  // The writes to standard output.
  static std::vector<WriteCall> OutputWrites(const Outcome& run) {
    std::vector<WriteCall> calls = WriteCalls(run.trace);
    std::erase_if(calls, [](const WriteCall& call) { return call.fd != 1; });
    return calls;
  }
};

TEST_P(BrokenWhileWaiting, OneMoreWriteWhoseAnswerIsReported) {
  SKIP_WITHOUT_STRACE();
  const Outcome run = RunTraced(
      {"-e", "inject=write:error=EAGAIN:when=1.." + std::to_string(After().eagain_writes)},
      {kProgram}, Output().streams);
  SKIP_IF_NOT_TRACED(run);
  ExpectOneBrokenPoll(run);
  const std::size_t label = RunWrites()[0].size();
  const std::vector<WriteCall> expected = {{1, label, "-1 EAGAIN"}, {1, label, After().answer}};
  EXPECT_EQ(OutputWrites(run), expected) << run.trace;
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, DeviceReport(After().reported));
}

INSTANTIATE_TEST_SUITE_P(WriteFault, BrokenWhileWaiting,
                         ::testing::Combine(::testing::ValuesIn(kBrokenOutputs),
                                            ::testing::ValuesIn(kAfterTheWait)),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param).name) + "_" +
                                  std::get<1>(param_info.param).name;
                         });

}  // namespace
