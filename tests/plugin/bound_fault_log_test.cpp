// The fault handler of a bound bridge: error exceptions are reported to the fault log, at most 32 per
// binding, while C++ throws, breakpoints and a stopped bridge leave no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "binding_testing.h"
#include "wine_deviation.h"

namespace {

constexpr DWORD applicationError = 0xE0000042;
constexpr DWORD compilerThrow = 0xE06D7363;

// Registered after the bridge's handler, so that the exceptions the tests raise continue once the bridge has
// seen them. Any other exception goes on: on Windows a C++ throw is an exception too, which must reach its
// catch (continued, the throw would return and end the program).
LONG WINAPI continueAfterReport(EXCEPTION_POINTERS* exception) {
  switch (exception->ExceptionRecord->ExceptionCode) {
    case applicationError:
    case compilerThrow:
    case STATUS_BREAKPOINT:
      return EXCEPTION_CONTINUE_EXECUTION;
    default:
      return EXCEPTION_CONTINUE_SEARCH;
  }
}

class ContinuingHandler {
 public:
  ContinuingHandler() : handle_(AddVectoredExceptionHandler(0, continueAfterReport)) {}
  ~ContinuingHandler() { RemoveVectoredExceptionHandler(handle_); }
  ContinuingHandler(const ContinuingHandler&) = delete;
  ContinuingHandler& operator=(const ContinuingHandler&) = delete;

 private:
  PVOID handle_;
};

using BoundFaultLogTest = BindingTest;

TEST_F(BoundFaultLogTest, AnAccessViolationWhileBoundWritesItsLineAndStack) {
  // The child process runs the test afresh, as every death test's child does on Windows: it binds a bridge
  // of its own and dies of the fault, writing to this test's log.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  start();
  // Not a null pointer, which the undefined-behaviour sanitizer would stop before the fault; the address
  // goes through a volatile so that the optimiser cannot see (and reject) the bad store.
  volatile std::uintptr_t unmapped = 0x10;
  EXPECT_DEATH(*reinterpret_cast<volatile int*>(unmapped) = 1, "");
  const std::vector<std::string> lines = log.logLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[0-9]+\] fault 0xC0000005 at .+\+0x[0-9A-F]+ access=1 stage=0/0)")))
      << lines[0];
  std::vector<std::string> inNoModule;
  for (size_t index = 1; index < lines.size(); ++index) {
    const std::string numbered = "  stack #" + std::to_string(index - 1) + " ";
    EXPECT_TRUE(std::regex_match(lines[index], std::regex(numbered + R"(.*\+0x[0-9A-F]+)"))) << lines[index];
    if (lines[index].rfind(numbered + "+0x", 0) == 0) inNoModule.push_back(lines[index]);
  }
  SKIP_ON_WINE(win32test::framesPastTheThreadStart);
  EXPECT_EQ(std::vector<std::string>{}, inNoModule);
}

// A call through a null function pointer faults at address 0, which lies in no module: the line names none.
TEST_F(BoundFaultLogTest, AFaultOutsideEveryModuleNamesNone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  start();
  void (*volatile nowhere)() = nullptr;
  EXPECT_DEATH(nowhere(), "");
  const std::vector<std::string> lines = log.logLines();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[0-9]+\] fault 0xC0000005 at \+0x0 access=8 stage=0/0)")))
      << lines[0];
}

// The module path and offset of an address, as the fault log gives them. (Asked about a null address,
// GetModuleHandleExW answers the program's own module; the log names none.)
std::string locatedText(void* address) {
  HMODULE holder = nullptr;
  if (!address ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &holder)) {
    return "+0x0";
  }
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(holder, path, MAX_PATH);
  const std::wstring widePath(path);
  char offset[32];
  std::snprintf(offset, sizeof offset, "+0x%llX",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(address) - reinterpret_cast<ULONG_PTR>(holder)));
  return std::string(widePath.begin(), widePath.end()) + offset;
}

// The address of the latest exception that reached the end of the handler list, which it continues.
std::atomic<void*> lastAddress{nullptr};
LONG WINAPI recordAndContinue(EXCEPTION_POINTERS* exception) {
  lastAddress = exception->ExceptionRecord->ExceptionAddress;
  return EXCEPTION_CONTINUE_EXECUTION;
}

struct AccessCase {
  const char* name;
  std::vector<ULONG_PTR> parameters;
  unsigned long long access;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const AccessCase& access, std::ostream* out) { *out << access.name; }

class FaultLineTest : public BindingTest, public ::testing::WithParamInterface<AccessCase> {};

// The line names the module that holds the exception address, the address's offset in it, and the first
// exception parameter, or 99 for a record without parameters.
TEST_P(FaultLineTest, NamesTheModuleOffsetAndAccessOfTheException) {
  const std::vector<ULONG_PTR>& parameters = GetParam().parameters;
  start();
  PVOID recording = AddVectoredExceptionHandler(0, recordAndContinue);
  RaiseException(applicationError, 0, static_cast<DWORD>(parameters.size()), parameters.data());
  RemoveVectoredExceptionHandler(recording);

  const std::string expected = "] fault 0xE0000042 at " + locatedText(lastAddress.load()) +
                               " access=" + std::to_string(GetParam().access) + " stage=0/0";
  const std::vector<std::string> lines = log.logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::string::npos, lines[0].find(expected)) << lines[0] << "\n" << expected;
  EXPECT_EQ(0u, lines[0].find('['));
}

INSTANTIATE_TEST_SUITE_P(Parameters, FaultLineTest,
                         ::testing::Values(AccessCase{"None", {}, 99}, AccessCase{"One", {5}, 5},
                                           AccessCase{"Two", {6, 9}, 6}),
                         [](const ::testing::TestParamInfo<AccessCase>& test) { return std::string(test.param.name); });

// The stack a handler after the bridge's sees: the bridge's handler has the same callers, but for the
// return addresses into the handler list's walk, which differ from one handler to the next (in a build
// that does not inline the walk, more than the innermost one).
std::vector<void*> stackAfterReport;
constexpr size_t walkFrames = 3;  // the innermost frames, which may be the walk's: the same module, any offset
LONG WINAPI captureStackAndContinue(EXCEPTION_POINTERS*) {
  void* frames[64];
  const USHORT captured = RtlCaptureStackBackTrace(1, 64, frames, nullptr);
  stackAfterReport.assign(frames, frames + captured);
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Raises the exception `depth` calls further down.
[[gnu::noinline]] int raiseBelow(int depth) {
  if (depth == 0) {
    RaiseException(applicationError, 0, 0, nullptr);
    return 0;
  }
  volatile int below = raiseBelow(depth - 1);
  return below + 1;
}

// The stack lines name the callers of the handler, innermost first and at most 32 of them, however deep the
// stack is.
TEST_F(BoundFaultLogTest, TheStackLinesAreTheHandlersCallersUpTo32) {
  start();
  PVOID capturing = AddVectoredExceptionHandler(0, captureStackAndContinue);
  for (int depth : {0, 40}) {
    std::filesystem::remove(log.logPath());
    raiseBelow(depth);
    std::vector<std::string> stack;
    for (const std::string& line : log.logLines())
      if (line.rfind("  stack #", 0) == 0) stack.push_back(line);
    const size_t expected = std::min<size_t>(stackAfterReport.size(), 32);
    ASSERT_EQ(expected, stack.size()) << "depth " << depth;
    for (size_t index = 0; index < expected; ++index) {
      const std::string line = "  stack #" + std::to_string(index) + " " + locatedText(stackAfterReport[index]);
      if (index < walkFrames)
        EXPECT_EQ(0u, stack[index].rfind(line.substr(0, line.rfind("+0x") + 3), 0)) << stack[index];
      else
        EXPECT_EQ(line, stack[index]);
    }
  }
  EXPECT_GT(stackAfterReport.size(), 32u) << "the deep stack is deeper than the report";
  RemoveVectoredExceptionHandler(capturing);
}

// Fault lines in the log's bytes: lines that threads append at the same moment may share a line of the
// file (each line's text and its line break are written apart), but each text arrives whole.
size_t faultReports(const std::string& bytes) {
  size_t count = 0;
  for (size_t at = bytes.find("] fault 0x"); at != std::string::npos; at = bytes.find("] fault 0x", at + 1)) ++count;
  return count;
}

// A fixed number of threads meeting, round after round: each waits until all have arrived. Not std::barrier,
// which in the Windows toolchain's library (GCC 12, whose atomic waits have no wait of the platform's there)
// was seen to leave one thread waiting in a round that the others had left.
class Rendezvous {
 public:
  explicit Rendezvous(int threads) : threads_(threads) {}

  void arriveAndWait() {
    std::unique_lock lock(mutex_);
    const unsigned long round = round_;
    if (++arrived_ == threads_) {
      arrived_ = 0;
      ++round_;
      allArrived_.notify_all();
      return;
    }
    allArrived_.wait(lock, [&] { return round_ != round; });
  }

 private:
  const int threads_;
  std::mutex mutex_;
  std::condition_variable allArrived_;
  int arrived_ = 0;
  unsigned long round_ = 0;
};

// Eight threads fault at once, again and again, so that their claims of the binding's share race: each
// round a rendezvous lets them go together and each then waits, spinning, until all are awake. Each binding
// gets 40 faults and reports exactly 32 of them; a new binding counts afresh.
TEST_F(BoundFaultLogTest, AtMost32FaultsAreReportedPerBindingWhileThreadsFaultAtOnce) {
  constexpr int threadCount = 8;
  constexpr int roundsPerBinding = 5;
  constexpr int bindings = 12;
  const ContinuingHandler continuing;
  Rendezvous roundStart(threadCount + 1);
  Rendezvous roundEnd(threadCount + 1);
  std::atomic<int> awake{0};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < threadCount; ++thread)
    threads.emplace_back([&] {
      for (int round = 1; round <= bindings * roundsPerBinding; ++round) {
        roundStart.arriveAndWait();
        awake.fetch_add(1);
        while (awake.load() < round * threadCount) {
        }
        RaiseException(applicationError, 0, 0, nullptr);
        roundEnd.arriveAndWait();
      }
    });
  for (int binding = 1; binding <= bindings; ++binding) {
    start();  // the sole client starts again: a new binding
    for (int round = 0; round < roundsPerBinding; ++round) {
      roundStart.arriveAndWait();
      roundEnd.arriveAndWait();
    }
    EXPECT_EQ(32u * binding, faultReports(log.logBytes())) << "binding " << binding;
  }
  for (std::thread& thread : threads) thread.join();
}

TEST_F(BoundFaultLogTest, NothingIsReportedWhileStoppedNorForThrowsAndBreakpoints) {
  const ContinuingHandler continuing;
  RaiseException(applicationError, 0, 0, nullptr);
  start();
  dispose();
  RaiseException(applicationError, 0, 0, nullptr);
  EXPECT_FALSE(log.logExists());

  start();
  RaiseException(compilerThrow, 0, 0, nullptr);
  RaiseException(STATUS_BREAKPOINT, 0, 0, nullptr);
  try {
    throw std::runtime_error("handled inside");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(log.logExists());
}

}  // namespace
