// Last error, process and thread ids, the tick count and thread-local storage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include <windows.h>

namespace {

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD otherThreads = 0;
  std::thread([&] {
    SetLastError(ERROR_INVALID_PARAMETER);
    otherThreads = GetLastError();
  }).join();
  EXPECT_EQ(otherThreads, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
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

// The layer reads the process id once; a forked child must still see its own.
TEST(ProcessIds, AreTheForkedChildsOwnInTheChild) {
  const DWORD parent = GetCurrentProcessId();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    _exit(GetCurrentProcessId() == static_cast<DWORD>(getpid()) && GetCurrentProcessId() != parent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(GetCurrentProcessId(), parent);
}

TEST(TickCount, AdvancesInMillisecondsAcrossSleep) {
  const DWORD before = GetTickCount();
  Sleep(100);
  const DWORD elapsed = GetTickCount() - before;
  EXPECT_GE(elapsed, 90u);
  EXPECT_LT(elapsed, 5000u);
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
