// Coordinates and sizes at the ends of what Windows takes: a coordinate outside -32768..32767 is refused
// as a scenario error naming its word (2147483648 does not wrap) when the file is read, before anything
// runs; a size is clamped as SetWindowPos
// clamps it, and a drag across the whole range moves without overflow.
#include <gtest/gtest.h>

#include <string>

#include "host_process.h"

namespace {

struct RefusedWord {
  const char* scenario;
  const char* message;
};

TEST(InputRangeTest, ACoordinateOutsideWhatWindowsTakesIsRefusedByName) {
  const RefusedWord cases[] = {
      {"click viewport1 2147483648 0\n", "expected X (an integer from -32768 to 32767), found 2147483648"},
      {"click viewport1 2147483647 0\n", "expected X (an integer from -32768 to 32767), found 2147483647"},
      {"move viewport1 0 -32769\n", "expected Y (an integer from -32768 to 32767), found -32769"},
      {"drag viewport1 0 0 4294967295 0\n", "expected X1 (an integer from -32768 to 32767), found 4294967295"},
      {"node Box001\nplace Box001 viewport1 0 0 0x10000 10\n",
       "expected RIGHT (an integer from -32768 to 32767), found 0x10000"},
  };
  for (const RefusedWord& refused : cases) {
    SCOPED_TRACE(refused.scenario);
    const HostRun run = runHost(std::string("ui default\n") + refused.scenario);
    EXPECT_EQ(2, run.status);
    EXPECT_NE(std::string::npos, run.errors.find(refused.message)) << run.errors;
    EXPECT_NE(std::string::npos, run.transcript.find("end: not run")) << run.transcript;
  }
}

TEST(InputRangeTest, TheEndsOfTheRangeRunAndSizesAreClampedAsWindowsClampsThem) {
  const HostRun run = runHost("ui default\ndialog pose\nresize pose 2147483647 2147483648\n");
  EXPECT_EQ(2, run.status) << "2147483648 is no size";
  EXPECT_NE(std::string::npos,
            run.errors.find(":3: expected HEIGHT (an integer from -2147483648 to 2147483647), found 2147483648"))
      << run.errors;

  const HostRun clamped = runHost(
      "ui default\ndialog pose\nresize pose 2147483647 2147483647\ncall ApplyPoseEllipse window:pose\n"
      "expect result true\nclick viewport1 32767 -32768\ndrag viewport1 -32768 -32768 32767 32767 steps 7\n");
  EXPECT_EQ(0, clamped.status) << clamped.transcript << clamped.errors;
}

}  // namespace
