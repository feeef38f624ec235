// GetTempPathW: the folder from TMP, TEMP, TMPDIR or /tmp, with a trailing separator, and the
// buffer-size protocol.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Sets or clears the temp folder variables for one test and puts them back afterwards.
class TempVariables : public testing::Test {
protected:
  void SetUp() override {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (saved[i]) {
        setenv(names[i], saved[i]->c_str(), 1);
      } else {
        unsetenv(names[i]);
      }
    }
  }
  static std::wstring tempPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    EXPECT_EQ(length, std::wcslen(buffer));
    return buffer;
  }

  const std::vector<const char*> names{"TMP", "TEMP", "TMPDIR"};
  std::vector<std::optional<std::string>> saved;
};

TEST_F(TempVariables, TheFirstVariableSetWinsAndEndsWithASeparator) {
  struct Case {
    const char* tmp;
    const char* temp;
    const char* tmpdir;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"/from/tmp", "/from/temp", "/from/tmpdir", L"/from/tmp/"},
      {nullptr, "/from/temp/", "/from/tmpdir", L"/from/temp/"},
      {"", "", "/from/tmpdir", L"/from/tmpdir/"},
      {nullptr, nullptr, nullptr, L"/tmp/"},
      {"/tmp/caf\xC3\xA9", nullptr, nullptr, L"/tmp/caf\u00E9/"},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.tmp, c.temp, c.tmpdir};
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (values[i] != nullptr) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(tempPath(), c.expected);
  }
}

TEST_F(TempVariables, ATooSmallBufferGetsTheSizeNeededAndAnEmptyString) {
  setenv("TMP", "/some/folder", 1); // "/some/folder/" is 13 characters
  wchar_t small[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(GetTempPathW(4, small), 14u);
  EXPECT_EQ(small[0], L'\0');
  EXPECT_EQ(GetTempPathW(0, nullptr), 14u);
  wchar_t exact[14];
  EXPECT_EQ(GetTempPathW(13, exact), 14u);
  EXPECT_EQ(GetTempPathW(14, exact), 13u);
  EXPECT_STREQ(exact, L"/some/folder/");
}

} // namespace
