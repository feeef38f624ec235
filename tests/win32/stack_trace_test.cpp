// RtlCaptureStackBackTrace: frame 0 is in the caller, and skip, count and hash behave as on Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <windows.h>

#include "module_of.h"
#include "wine_deviation.h"

namespace {

struct Capture {
  PVOID frames[32];
  WORD count;
  DWORD hash;
  PVOID returnAddress; // where captureHere returns to
};

__attribute__((noinline)) void captureHere(DWORD skip, DWORD maximum, Capture& capture) {
  capture.count = RtlCaptureStackBackTrace(skip, maximum, capture.frames, &capture.hash);
  capture.returnAddress = __builtin_return_address(0);
}

TEST(StackBackTrace, FrameZeroIsInTheCallingFunction) {
  Capture capture{};
  captureHere(0, 32, capture);
  ASSERT_GE(capture.count, 3u);
  const auto* function = reinterpret_cast<const unsigned char*>(&captureHere);
  const auto* frame0 = static_cast<const unsigned char*>(capture.frames[0]);
  EXPECT_GT(frame0, function);
  EXPECT_LT(frame0, function + 512);
  EXPECT_EQ(moduleOf(frame0), GetModuleHandleW(nullptr));
  EXPECT_EQ(capture.frames[1], capture.returnAddress);
}

TEST(StackBackTrace, SkipAndMaximumAreHonoured) {
  Capture all{};
  captureHere(0, 32, all);
  Capture skipped{};
  captureHere(1, 32, skipped);
  EXPECT_EQ(skipped.frames[0], skipped.returnAddress);
  EXPECT_EQ(skipped.count, all.count - 1);

  Capture two{};
  captureHere(0, 2, two);
  EXPECT_EQ(two.count, 2u);

  Capture none{};
  captureHere(1000, 32, none);
  EXPECT_EQ(none.count, 0u);
}

// Windows documents only that the hash is computed from the frames captured.
TEST(StackBackTrace, HashDependsOnTheFramesOnly) {
  Capture captures[2]{};
  volatile int count = 2; // one call site for both, so that both see the same frames
  for (int i = 0; i < count; ++i) {
    captureHere(0, 32, captures[i]);
  }
  ASSERT_EQ(captures[0].count, captures[1].count);
  ASSERT_TRUE(std::equal(captures[0].frames, captures[0].frames + captures[0].count, captures[1].frames));
  EXPECT_EQ(captures[0].hash, captures[1].hash);
  Capture skipped{};
  captureHere(1, 32, skipped);
  EXPECT_NE(skipped.hash, captures[0].hash);
}

// A back trace ends with the thread's first frame: each frame is a return address into a module. (A null
// address is none; GetModuleHandleExW would answer the program's own module for it.)
TEST(StackBackTrace, EveryFrameUpToTheThreadsStartLiesInAModule) {
  Capture capture{};
  std::thread([&capture] { captureHere(0, 32, capture); }).join();
  ASSERT_GE(capture.count, 2u);
  ASSERT_LT(capture.count, 32u) << "the thread's whole stack";
  SKIP_ON_WINE(win32test::framesPastTheThreadStart);
  for (WORD i = 0; i < capture.count; ++i) {
    EXPECT_NE(capture.frames[i], nullptr) << "frame " << i;
    EXPECT_NE(moduleOf(capture.frames[i]), nullptr) << "frame " << i;
  }
}

#ifndef _WIN32
TEST(StackBackTrace, TheLayersHashIsTheSumOfTheFrames) {
  Capture capture{};
  captureHere(0, 32, capture);
  DWORD sum = 0;
  for (WORD i = 0; i < capture.count; ++i) {
    sum += static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(capture.frames[i]));
  }
  EXPECT_EQ(capture.hash, sum);
}
#endif

} // namespace
