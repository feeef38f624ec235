// Vectored handler order and removal, and RaiseException, as Windows dispatches them.
#include <gtest/gtest.h>

#include <vector>

#include <windows.h>

#include "module_of.h"
#include "scoped_handler.h"
#include "wine_deviation.h"

namespace {

constexpr DWORD msvcException = 0xE06D7363;
std::vector<char> calls;
std::vector<EXCEPTION_RECORD> records;

LONG NTAPI recordA(EXCEPTION_POINTERS*) {
  calls.push_back('A');
  return EXCEPTION_CONTINUE_SEARCH;
}
LONG NTAPI recordB(EXCEPTION_POINTERS*) {
  calls.push_back('B');
  return EXCEPTION_CONTINUE_SEARCH;
}
LONG NTAPI recordC(EXCEPTION_POINTERS*) {
  calls.push_back('C');
  return EXCEPTION_CONTINUE_SEARCH;
}
LONG NTAPI keepRecordAndContinue(EXCEPTION_POINTERS* exception) {
  calls.push_back('Z');
  records.push_back(*exception->ExceptionRecord);
  EXPECT_EQ(exception->ContextRecord->Rip, reinterpret_cast<DWORD64>(exception->ExceptionRecord->ExceptionAddress));
  return EXCEPTION_CONTINUE_EXECUTION;
}
LONG NTAPI continueSearch(EXCEPTION_POINTERS*) {
  return EXCEPTION_CONTINUE_SEARCH;
}

// Kept out of line and not ending in a tail call, so that the exception's address (the return address of
// the RaiseException call) lies inside this function at every optimisation level.
[[gnu::noinline]] void raiseCppException() {
  const ULONG_PTR arguments[3] = {0x19930520, 0x1111, 0x2222};
  RaiseException(msvcException, 0, 3, arguments);
  asm volatile("");
}

class VectoredHandlers : public testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    records.clear();
  }
};

TEST_F(VectoredHandlers, FirstHandlersRunNewestFirstThenLastHandlersInOrder) {
  ScopedVectoredHandler last1(0, recordC);
  ScopedVectoredHandler first1(1, recordA);
  ScopedVectoredHandler first2(1, recordB);
  ScopedVectoredHandler last2(0, keepRecordAndContinue);
  raiseCppException();
  EXPECT_EQ(calls, (std::vector<char>{'B', 'A', 'C', 'Z'}));
}

TEST_F(VectoredHandlers, ContinueExecutionEndsTheSearch) {
  ScopedVectoredHandler later(0, recordA);
  ScopedVectoredHandler continuing(1, keepRecordAndContinue);
  raiseCppException();
  EXPECT_EQ(calls, (std::vector<char>{'Z'}));
}

TEST_F(VectoredHandlers, TheSameFunctionTwiceHasTwoHandlesAndRunsTwice) {
  ScopedVectoredHandler once(1, recordA);
  ScopedVectoredHandler twice(1, recordA);
  ScopedVectoredHandler stop(0, keepRecordAndContinue);
  EXPECT_NE(once.handle(), twice.handle());
  raiseCppException();
  EXPECT_EQ(calls, (std::vector<char>{'A', 'A', 'Z'}));
}

TEST_F(VectoredHandlers, RemovalTakesTheHandleOnlyOnce) {
  ScopedVectoredHandler stop(0, keepRecordAndContinue);
  PVOID handle = AddVectoredExceptionHandler(1, recordA);
  ASSERT_NE(handle, nullptr);
  SetLastError(0xDEAD);
  EXPECT_EQ(RemoveVectoredExceptionHandler(handle), 1u);
  EXPECT_EQ(RemoveVectoredExceptionHandler(handle), 0u);
  EXPECT_EQ(RemoveVectoredExceptionHandler(reinterpret_cast<PVOID>(&recordA)), 0u);
  EXPECT_EQ(RemoveVectoredExceptionHandler(nullptr), 0u);
  EXPECT_EQ(GetLastError(), 0xDEADu);
  raiseCppException();
  EXPECT_EQ(calls, (std::vector<char>{'Z'}));
}

TEST_F(VectoredHandlers, RaiseExceptionReportsCodeParametersAndItsOwnAddress) {
  ScopedVectoredHandler stop(0, keepRecordAndContinue);
  raiseCppException();
  ASSERT_EQ(records.size(), 1u);
  const EXCEPTION_RECORD& record = records[0];
  EXPECT_EQ(record.ExceptionCode, msvcException);
  EXPECT_EQ(record.ExceptionFlags, 0u);
  EXPECT_EQ(record.ExceptionRecord, nullptr);
  ASSERT_EQ(record.NumberParameters, 3u);
  EXPECT_EQ(record.ExceptionInformation[0], 0x19930520u);
  EXPECT_EQ(record.ExceptionInformation[1], 0x1111u);
  EXPECT_EQ(record.ExceptionInformation[2], 0x2222u);
  // As on Windows, where the address lies in kernelbase's RaiseException: the exception comes from
  // RaiseException itself, in the system's module, not from its caller.
  const HMODULE system = moduleOf(record.ExceptionAddress);
  EXPECT_NE(system, nullptr);
  EXPECT_NE(system, GetModuleHandleW(nullptr));
}

TEST_F(VectoredHandlers, RaiseExceptionKeepsAtMostFifteenParameters) {
  ScopedVectoredHandler stop(0, keepRecordAndContinue);
  ULONG_PTR arguments[20];
  for (ULONG_PTR i = 0; i < 20; ++i) {
    arguments[i] = 100 + i;
  }
  RaiseException(msvcException, 0, 20, arguments);
  RaiseException(msvcException, 0, 3, nullptr);
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].NumberParameters, static_cast<DWORD>(EXCEPTION_MAXIMUM_PARAMETERS));
  EXPECT_EQ(records[0].ExceptionInformation[14], 114u);
  EXPECT_EQ(records[1].NumberParameters, 0u);
}

// An exception that no handler continues ends the process: on Windows with the exception code as its
// exit status, on the layer with a report.
#ifdef _WIN32
#define EXPECT_UNHANDLED(statement, code) EXPECT_EXIT(statement, testing::ExitedWithCode(static_cast<int>(code)), "")
#else
#define EXPECT_UNHANDLED(statement, code) EXPECT_DEATH(statement, "Unhandled exception " #code)
#endif

TEST(VectoredHandlersDeathTest, AnExceptionNoHandlerContinuesEndsTheProcess) {
  ScopedVectoredHandler handler(1, continueSearch);
  EXPECT_UNHANDLED(raiseCppException(), 0xE06D7363);
}

TEST(VectoredHandlersDeathTest, ANoncontinuableExceptionCannotBeContinued) {
  SKIP_ON_WINE("a vectored handler can continue a noncontinuable exception (documented: continuing one raises "
               "EXCEPTION_NONCONTINUABLE_EXCEPTION)");
  ScopedVectoredHandler handler(1, keepRecordAndContinue);
  EXPECT_UNHANDLED(RaiseException(msvcException, EXCEPTION_NONCONTINUABLE, 0, nullptr), 0xC0000025);
}

} // namespace
