// Last error, process and thread ids, the tick count and thread-local storage.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace {

// Both threads are running when each reads its own: starting and joining a std::thread may set the
// last error itself (MinGW-w64's threads library sets it to 0).
TEST(LastError, IsKeptPerThread) {
  std::atomic<int> step{0};
  DWORD otherThreads = 0;
  std::thread other([&] {
    while (step.load() != 1) {
      std::this_thread::yield();
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    step.store(2);
    while (step.load() != 3) {
      std::this_thread::yield();
    }
    otherThreads = GetLastError();
  });
  SetLastError(ERROR_ACCESS_DENIED);
  step.store(1);
  while (step.load() != 2) {
    std::this_thread::yield();
  }
  const DWORD mine = GetLastError();
  step.store(3);
  other.join();
  EXPECT_EQ(otherThreads, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(mine, static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(ThreadIds, AreStableNonZeroAndDistinctPerThread) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  DWORD other = 0;
  DWORD otherProcess = 0;
  std::thread([&] {
    other = GetCurrentThreadId();
    otherProcess = GetCurrentProcessId();
  }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, mine);
  EXPECT_NE(GetCurrentProcessId(), 0u);
  EXPECT_EQ(otherProcess, GetCurrentProcessId());
}

// The C run time's own idea of the process id.
DWORD runtimeProcessId() {
#ifdef _WIN32
  return static_cast<DWORD>(_getpid());
#else
  return static_cast<DWORD>(getpid());
#endif
}

// The layer reads the process id once; a child process must still see its own. The "fast" style makes
// the child with fork alone where there is fork, the case where a stale id would show.
TEST(ProcessIdsDeathTest, AreTheChildsOwnInTheChild) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");
  const DWORD parent = GetCurrentProcessId();
  EXPECT_EXIT(std::_Exit(GetCurrentProcessId() == runtimeProcessId() ? 0 : 1), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
  EXPECT_EQ(GetCurrentProcessId(), parent);
  EXPECT_EQ(GetCurrentProcessId(), runtimeProcessId());
}

// The tick count advances in steps of the system timer on Windows (documented: typically 10 to
// 16 ms), of a millisecond on the layer.
DWORD tickResolution() {
#ifdef _WIN32
  DWORD adjustment = 0;
  DWORD increment = 0; // in 100 ns
  BOOL adjustmentDisabled = FALSE;
  EXPECT_TRUE(GetSystemTimeAdjustment(&adjustment, &increment, &adjustmentDisabled));
  return (increment + 9999) / 10000;
#else
  return 1;
#endif
}

// A sleep under a second, and one of whole seconds.
TEST(TickCount, AdvancesInMillisecondsAcrossSleep) {
  for (const DWORD milliseconds : {100u, 1000u}) {
    const DWORD before = GetTickCount();
    Sleep(milliseconds);
    const DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed + tickResolution(), milliseconds);
    EXPECT_LT(elapsed, milliseconds + 5000u);
  }
}

TEST(ThreadLocalStorage, ValuesArePerThreadAndStartAsNull) {
  const DWORD index = TlsAlloc();
  ASSERT_NE(index, TLS_OUT_OF_INDEXES);
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(TlsGetValue(index), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)); // a successful get clears it

  int mine = 0;
  ASSERT_TRUE(TlsSetValue(index, &mine));
  LPVOID seenByOtherThread = &mine;
  std::thread([&] { seenByOtherThread = TlsGetValue(index); }).join();
  EXPECT_EQ(seenByOtherThread, nullptr);
  EXPECT_EQ(TlsGetValue(index), &mine);
  EXPECT_TRUE(TlsFree(index));
}

TEST(ThreadLocalStorage, AnIndexAllocatedAgainStartsAsNullInEveryThread) {
  const DWORD first = TlsAlloc();
  int value = 0;
  ASSERT_TRUE(TlsSetValue(first, &value));
  ASSERT_TRUE(TlsFree(first));
  const DWORD second = TlsAlloc();
  ASSERT_NE(second, TLS_OUT_OF_INDEXES);
  EXPECT_EQ(TlsGetValue(second), nullptr);
  EXPECT_TRUE(TlsFree(second));
}

TEST(ThreadLocalStorage, FreedAndInvalidIndexesFail) {
  const DWORD index = TlsAlloc();
  ASSERT_TRUE(TlsFree(index));
  SetLastError(0);
  EXPECT_FALSE(TlsFree(index));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  EXPECT_EQ(TlsGetValue(TLS_OUT_OF_INDEXES), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(TlsSetValue(TLS_OUT_OF_INDEXES, nullptr));
}

TEST(ThreadLocalStorage, RunningOutOfIndexesReportsNoMoreItems) {
  std::vector<DWORD> allocated;
  for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) {
    allocated.push_back(index);
    ASSERT_LT(allocated.size(), 100000u);
  }
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  EXPECT_GE(allocated.size(), 64u); // Windows guarantees at least 64 (TLS_MINIMUM_AVAILABLE)
  for (const DWORD index : allocated) {
    EXPECT_TRUE(TlsFree(index));
  }
  const DWORD again = TlsAlloc();
  EXPECT_NE(again, TLS_OUT_OF_INDEXES);
  TlsFree(again);
}

} // namespace
