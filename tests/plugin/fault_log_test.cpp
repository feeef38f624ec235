// The fault log file as the compatibility-mask line writes it: UTF-8, one line per open, write, close.
#include <hostsdk/hostsdk.h>
#include <win32_control.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "log_folder.h"
#include "plugin_fixture.h"

namespace {

class FaultLogTest : public PluginTest {
 protected:
  void setMask(int mask) { call(L"SetCompatMask", {integer(mask)}); }

  void TearDown() override {
    win32ctl::reset();
    PluginTest::TearDown();
  }

  LogFolder log;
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
  win32ctl::failNext(win32ctl::Fault::TempPath, 1);
  setMask(3);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 3);
  EXPECT_FALSE(log.logExists());
  setMask(4);
  EXPECT_EQ(log.logLines().size(), 1u);
}

TEST_F(FaultLogTest, ALogThatCannotBeOpenedLosesTheLineSilently) {
  win32ctl::failNext(win32ctl::Fault::FileOpen, 1);
  setMask(3);
  EXPECT_FALSE(log.logExists());

  std::filesystem::create_directory(log.logPath());
  setMask(4);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 4);
}

TEST_F(FaultLogTest, ATemporaryFolderTooLongForThePathLosesTheLine) {
  const std::string longFolder = log.path() + "/" + std::string(240, 'd');
  std::filesystem::create_directories(longFolder);
  setenv("TMP", longFolder.c_str(), 1);
  setMask(6);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 6);
  EXPECT_FALSE(std::filesystem::exists(longFolder + "/VelmoLegacyInput_fault.log"));
}

}  // namespace
