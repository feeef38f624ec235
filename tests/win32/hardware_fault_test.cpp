// Real hardware faults reach the vectored handlers with Windows' exception records; a handler can
// resume by changing the CONTEXT; a fault that every handler passes on ends the process.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#endif

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <thread>
#include <vector>

#include <windows.h>

#include "fault_sites.h"
#include "scoped_handler.h"

namespace {

using Resume = void (*)(CONTEXT& context);

struct Observation {
  EXCEPTION_RECORD record;
  DWORD64 rip;
  bool stackHasFaultingInstruction;
};

thread_local Resume resume = nullptr;
thread_local std::vector<Observation> observations;

LONG NTAPI observeAndResume(EXCEPTION_POINTERS* exception) {
  if (resume == nullptr) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  PVOID frames[64];
  const WORD frameCount = RtlCaptureStackBackTrace(0, 64, frames, nullptr);
  bool found = false;
  for (WORD i = 0; i < frameCount; ++i) {
    found = found || frames[i] == exception->ExceptionRecord->ExceptionAddress;
  }
  observations.push_back({*exception->ExceptionRecord, exception->ContextRecord->Rip, found});
  resume(*exception->ContextRecord);
  return EXCEPTION_CONTINUE_EXECUTION;
}

LONG NTAPI continueSearch(EXCEPTION_POINTERS*) {
  return EXCEPTION_CONTINUE_SEARCH;
}

DWORD64 address(const void* p) {
  return reinterpret_cast<DWORD64>(p);
}

void returnFromCall(CONTEXT& context) {
  context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
  context.Rsp += 8;
}

struct FaultCase {
  const char* name;
  void (*trigger)(const void* target);
  DWORD code;
  const void* target;
  const unsigned char* instruction; // the expected ExceptionAddress; nullptr: the target itself
  Resume resumeWith;
  std::vector<ULONG_PTR> parameters;
};

const auto* const address0x10 = reinterpret_cast<const void*>(0x10);

std::vector<FaultCase> faultCases() {
  return {
      {"ReadOfAddress0x10", [](const void* t) { faultingRead(t); }, EXCEPTION_ACCESS_VIOLATION, address0x10,
       faultingReadInstruction, [](CONTEXT& c) { c.Rip = address(faultingReadResume); }, {0, 0x10}},
      {"WriteToAddress0x10", [](const void* t) { faultingWrite(const_cast<void*>(t)); }, EXCEPTION_ACCESS_VIOLATION,
       address0x10, faultingWriteInstruction, [](CONTEXT& c) { c.Rip = address(faultingWriteResume); }, {1, 0x10}},
      {"ExecuteAtAddress0x10", [](const void* t) { faultingCall(t); }, EXCEPTION_ACCESS_VIOLATION, address0x10,
       nullptr, returnFromCall, {8, 0x10}},
      {"IntegerDivideByZero", [](const void*) { faultingDivide(7, 0); }, EXCEPTION_INT_DIVIDE_BY_ZERO, nullptr,
       faultingDivideInstruction, [](CONTEXT& c) { c.Rip = address(faultingDivideResume); }, {}},
      {"UndefinedInstruction", [](const void*) { faultingUndefinedInstruction(); }, EXCEPTION_ILLEGAL_INSTRUCTION,
       nullptr, faultingUndefinedInstructionAt,
       [](CONTEXT& c) { c.Rip = address(faultingUndefinedInstructionResume); }, {}},
      {"Breakpoint", [](const void*) { faultingBreakpoint(); }, EXCEPTION_BREAKPOINT, nullptr,
       faultingBreakpointInstruction, [](CONTEXT& c) { c.Rip += 1; }, {0}},
  };
}

class HardwareFault : public testing::TestWithParam<FaultCase> {};

TEST_P(HardwareFault, ReachesTheHandlerWithWindowsRecordAndResumes) {
  const FaultCase& fault = GetParam();
  ScopedVectoredHandler handler(1, observeAndResume);
  observations.clear();
  resume = fault.resumeWith;
  fault.trigger(fault.target);
  resume = nullptr;

  ASSERT_EQ(observations.size(), 1u);
  const Observation& seen = observations[0];
  const void* expectedAddress = fault.instruction != nullptr ? fault.instruction : fault.target;
  EXPECT_EQ(seen.record.ExceptionCode, fault.code);
  EXPECT_EQ(seen.record.ExceptionFlags, 0u);
  EXPECT_EQ(seen.record.ExceptionRecord, nullptr);
  EXPECT_EQ(seen.record.ExceptionAddress, expectedAddress);
  EXPECT_EQ(seen.rip, address(expectedAddress));
  EXPECT_EQ(std::vector<ULONG_PTR>(seen.record.ExceptionInformation,
                                   seen.record.ExceptionInformation + seen.record.NumberParameters),
            fault.parameters);
  EXPECT_TRUE(seen.stackHasFaultingInstruction) << "a stack captured in the handler includes the fault";
}

// Shown by name in test listings, rather than as the bytes of the case.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

INSTANTIATE_TEST_SUITE_P(Faults, HardwareFault, testing::ValuesIn(faultCases()),
                         [](const testing::TestParamInfo<FaultCase>& test) { return test.param.name; });

TEST(HardwareFaults, ResumingWritesTheGeneralRegistersBack) {
  ScopedVectoredHandler handler(1, observeAndResume);
  resume = [](CONTEXT& c) {
    c.Rax = 1234; // faultingRead's result register
    c.Rip = address(faultingReadResume);
  };
  const int value = faultingRead(address0x10);
  resume = nullptr;
  EXPECT_EQ(value, 1234);
}

TEST(HardwareFaults, ThreadsFaultingAtOnceAreEachReportedWhileHandlersComeAndGo) {
  constexpr int threadCount = 8;
  constexpr int faultsPerThread = 200;
  ScopedVectoredHandler handler(0, observeAndResume);
  std::atomic<bool> done{false};
  std::thread churn([&] {
    while (!done.load()) {
      ScopedVectoredHandler passing(1, continueSearch);
    }
  });
  std::latch start(threadCount);
  std::vector<int> correctReports(threadCount, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < threadCount; ++t) {
    workers.emplace_back([&, t] {
      resume = [](CONTEXT& c) { c.Rip = address(faultingReadResume); };
      const auto* target = reinterpret_cast<const void*>(0x1000 + 8 * t);
      start.arrive_and_wait();
      for (int i = 0; i < faultsPerThread; ++i) {
        faultingRead(target);
      }
      for (const Observation& seen : observations) {
        correctReports[t] += seen.record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
                             seen.record.ExceptionInformation[1] == reinterpret_cast<ULONG_PTR>(target);
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  done.store(true);
  churn.join();
  EXPECT_EQ(correctReports, std::vector<int>(threadCount, faultsPerThread));
}

// What ends a process in which no handler continued a fault: on Windows the exit status is the
// exception code; the layer ends it by the signal the fault came as, or, when a handler was installed
// before ours (a sanitizer's), through that handler, which reports the fault.
struct UnhandledFault {
  const char* name;
  void (*trigger)();
  DWORD code;
};

#ifndef _WIN32
int signalOf(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
      return SIGSEGV;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      return SIGILL;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return SIGFPE;
    default:
      return SIGTRAP;
  }
}
#endif

class HardwareFaultsDeathTest : public testing::TestWithParam<UnhandledFault> {};

TEST_P(HardwareFaultsDeathTest, NoHandlerContinuingEndsTheProcess) {
  const UnhandledFault& fault = GetParam();
#ifdef _WIN32
  ScopedVectoredHandler handler(1, continueSearch);
  EXPECT_EXIT(fault.trigger(), testing::ExitedWithCode(static_cast<int>(fault.code)), "");
#else
  const int signal = signalOf(fault.code);
  struct sigaction before {};
  sigaction(signal, nullptr, &before);
  ScopedVectoredHandler handler(1, continueSearch);
  if ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_DFL) {
    EXPECT_DEATH(fault.trigger(), "Sanitizer");
  } else {
    EXPECT_EXIT(fault.trigger(), testing::KilledBySignal(signal), "");
  }
#endif
}

void PrintTo(const UnhandledFault& fault, std::ostream* out) { *out << fault.name; }

INSTANTIATE_TEST_SUITE_P(
    Faults, HardwareFaultsDeathTest,
    testing::Values(UnhandledFault{"AccessViolation", [] { faultingRead(address0x10); }, EXCEPTION_ACCESS_VIOLATION},
                    UnhandledFault{"IllegalInstruction", faultingUndefinedInstruction, EXCEPTION_ILLEGAL_INSTRUCTION},
                    UnhandledFault{"IntegerDivideByZero", [] { faultingDivide(1, 0); }, EXCEPTION_INT_DIVIDE_BY_ZERO},
                    UnhandledFault{"Breakpoint", faultingBreakpoint, EXCEPTION_BREAKPOINT}),
    [](const testing::TestParamInfo<UnhandledFault>& test) { return test.param.name; });

LONG NTAPI exitOnStackOverflow(EXCEPTION_POINTERS* exception) {
  _exit(exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW ? 42 : 1);
}

// Without a stack cookie: with one in each frame, the program under Wine ends with status 0 when the stack
// runs out, before the handler is reached.
__attribute__((no_stack_protector)) int recurse(unsigned depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return depth == 0 ? frame[0] : recurse(depth - 1) + frame[0];
}

TEST(HardwareFaultsDeathTest, AStackOverflowIsReportedOnTheRegisteringThread) {
  EXPECT_EXIT(
      {
        ScopedVectoredHandler handler(1, exitOnStackOverflow);
        volatile unsigned unbounded = UINT_MAX;
        std::printf("%d\n", recurse(unbounded));
      },
      testing::ExitedWithCode(42), "");
}

} // namespace
