// The fault log file as the compatibility-mask line writes it: UTF-8, one line per open, write, close.
#include <hostsdk/hostsdk.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <unistd.h>

#include "log_folder.h"
#include "plugin_fixture.h"

namespace {

// A line that loses its folder must not land elsewhere: each test runs in a current directory of its own,
// which stays empty.
class FaultLogTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    workingFolder_ = std::filesystem::path(log.path()) / "current";
    std::filesystem::create_directory(workingFolder_);
    savedWorkingFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(workingFolder_);
  }

  void TearDown() override {
    std::filesystem::current_path(savedWorkingFolder_);
    EXPECT_TRUE(std::filesystem::is_empty(workingFolder_)) << "a line landed in the current directory";
    clearInjectedFaults();
    PluginTest::TearDown();
  }

  void setMask(int mask) { call(L"SetCompatMask", {integer(mask)}); }

  LogFolder log;

 private:
  std::filesystem::path workingFolder_;
  std::filesystem::path savedWorkingFolder_;
};

TEST_F(FaultLogTest, LinesAreAppendedAsUtf8TextWithOneByteOrderMark) {
  setMask(255);
  setMask(5);
  const std::string bytes = log.logBytes();
  EXPECT_TRUE(std::regex_match(bytes, std::regex("\xEF\xBB\xBF\\[[0-9]+\\] compat mask=127\r\n"
                                                 "\\[[0-9]+\\] compat mask=5\r\n")))
      << bytes;
}

TEST_F(FaultLogTest, AnExistingLogIsAppendedTo) {
  {
    std::FILE* file = std::fopen(log.logPath().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("earlier\n", file);
    std::fclose(file);
  }
  setMask(1);
  EXPECT_TRUE(std::regex_match(log.logBytes(), std::regex("earlier\n\\[[0-9]+\\] compat mask=1\r\n")));
}

TEST_F(FaultLogTest, WithoutATemporaryFolderTheLineIsLostSilently) {
  failNextCalls(InjectedFault::TempPath, 1);
  setMask(3);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 3);
  EXPECT_FALSE(log.logExists());
  setMask(4);
  EXPECT_EQ(log.logLines().size(), 1u);
}

TEST_F(FaultLogTest, ALogThatCannotBeOpenedLosesTheLineSilently) {
  failNextCalls(InjectedFault::FileOpen, 1);
  setMask(3);
  EXPECT_FALSE(log.logExists());

  std::filesystem::create_directory(log.logPath());
  setMask(4);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 4);
}

struct FolderCase {
  const char* name;
  size_t folderLength;  // as GetTempPathW gives it, with its trailing separator
  bool written;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const FolderCase& folder, std::ostream* out) { *out << folder.name; }

class LongFolderTest : public FaultLogTest, public ::testing::WithParamInterface<FolderCase> {};

// The path holds 260 characters with its terminator, the file name 26 of them: a folder of 233 characters is
// the longest whose log can be written. A longer one loses the line, both when the folder fits the buffer and
// when it does not fit even that.
TEST_P(LongFolderTest, TheLineIsWrittenOnlyWhenThePathFits) {
  const std::string base = log.path() + "/";
  const size_t padding = GetParam().folderLength - 1 - base.size();
  const std::string folder = base + std::string(padding / 2, 'd') + "/" + std::string(padding - padding / 2 - 1, 'e');
  ASSERT_EQ(GetParam().folderLength, folder.size() + 1);
  std::filesystem::create_directories(folder);
  setTemporaryFolderSetting(folder);
  setMask(6);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 6);
  EXPECT_EQ(GetParam().written, std::filesystem::exists(folder + "/VelmoLegacyInput_fault.log"));
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongFolderTest,
                         ::testing::Values(FolderCase{"Longest", 233, true}, FolderCase{"OneMore", 234, false},
                                           FolderCase{"LongerThanTheBuffer", 300, false}),
                         [](const ::testing::TestParamInfo<FolderCase>& test) { return std::string(test.param.name); });

}  // namespace
