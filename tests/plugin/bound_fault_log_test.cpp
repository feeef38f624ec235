// The fault handler of a bound bridge: error exceptions are reported to the fault log, at most 32 per
// binding, while C++ throws, breakpoints and a stopped bridge leave no trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "binding_testing.h"

namespace {

constexpr DWORD applicationError = 0xE0000042;
constexpr DWORD compilerThrow = 0xE06D7363;

// Registered after the bridge's handler, so that raised exceptions continue once the bridge has seen them.
LONG WINAPI continueAfterReport(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_EXECUTION; }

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

size_t faultLines(const std::vector<std::string>& lines) {
  size_t count = 0;
  for (const std::string& line : lines)
    if (line.find("] fault 0x") != std::string::npos) ++count;
  return count;
}

TEST_F(BoundFaultLogTest, AnAccessViolationWhileBoundWritesItsLineAndStack) {
  // The child process inherits the binding made here, and dies of the fault.
  GTEST_FLAG_SET(death_test_style, "fast");
  start();
  // Not a null pointer, which the undefined-behaviour sanitizer would stop before the fault; the address
  // goes through a volatile so that the optimiser cannot see (and reject) the bad store.
  volatile std::uintptr_t unmapped = 0x10;
  EXPECT_DEATH(*reinterpret_cast<volatile int*>(unmapped) = 1, "");
  const std::vector<std::string> lines = log.logLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[0-9]+\] fault 0xC0000005 at .+\+0x[0-9A-F]+ access=1 stage=0/0)")))
      << lines[0];
  for (size_t index = 1; index < lines.size(); ++index)
    EXPECT_TRUE(std::regex_match(lines[index], std::regex("  stack #" + std::to_string(index - 1) + R"( .+\+0x[0-9A-F]+)")))
        << lines[index];
}

// A call through a null function pointer faults at address 0, which lies in no module: the line names none.
TEST_F(BoundFaultLogTest, AFaultOutsideEveryModuleNamesNone) {
  GTEST_FLAG_SET(death_test_style, "fast");
  start();
  void (*volatile nowhere)() = nullptr;
  EXPECT_DEATH(nowhere(), "");
  const std::vector<std::string> lines = log.logLines();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[0-9]+\] fault 0xC0000005 at \+0x0 access=8 stage=0/0)")))
      << lines[0];
}

TEST_F(BoundFaultLogTest, AtMost32FaultsAreReportedPerBindingAcrossThreads) {
  start();
  const ContinuingHandler continuing;
  // The threads take turns for each fault: lines appended at the same moment by two threads may
  // interleave in the file, which would hide a report from the count.
  std::mutex turns;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread)
    threads.emplace_back([&turns] {
      for (int fault = 0; fault < 12; ++fault) {
        const std::lock_guard turn(turns);
        RaiseException(applicationError, 0, 0, nullptr);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(32u, faultLines(log.logLines()));

  start();  // a new binding counts afresh
  RaiseException(applicationError, 0, 0, nullptr);
  EXPECT_EQ(33u, faultLines(log.logLines()));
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
