// GetTempPathW: the folder from the first of the process's temporary-folder variables that is set and
// not empty, else the system's default, with a trailing separator; and the buffer-size protocol.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// The variables GetTempPathW reads, in its order, the folder it falls back on, and how this platform
// writes the root folder and the separator.
#ifdef _WIN32
const char* const variableNames[] = {"TMP", "TEMP", "USERPROFILE"};
std::wstring defaultFolder() {
  wchar_t windows[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  return std::wstring(windows, length) + L"\\";
}
#define ROOT "C:\\"
#define SEPARATOR "\\"
#else
const char* const variableNames[] = {"TMP", "TEMP", "TMPDIR"};
std::wstring defaultFolder() {
  return L"/tmp/";
}
#define ROOT "/"
#define SEPARATOR "/"
#endif

// The process environment that GetTempPathW reads: Windows' own (wide), or the C library's (UTF-8).
// Values are set from UTF-8.
#ifdef _WIN32
using SavedValue = std::optional<std::wstring>;
std::wstring wide(const char* text) {
  std::wstring converted(std::strlen(text), L'\0');
  converted.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text, -1, converted.data(), static_cast<int>(converted.size()) + 1) - 1));
  return converted;
}
SavedValue savedValue(const char* name) {
  wchar_t value[32768];
  SetLastError(0);
  const DWORD length = GetEnvironmentVariableW(wide(name).c_str(), value, 32768);
  return length != 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND ? SavedValue(value) : std::nullopt;
}
void restore(const char* name, const SavedValue& value) {
  SetEnvironmentVariableW(wide(name).c_str(), value ? value->c_str() : nullptr);
}
void setVariable(const char* name, const char* value) {
  SetEnvironmentVariableW(wide(name).c_str(), value != nullptr ? wide(value).c_str() : nullptr);
}
#else
using SavedValue = std::optional<std::string>;
SavedValue savedValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? SavedValue(value) : std::nullopt;
}
void setVariable(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}
void restore(const char* name, const SavedValue& value) {
  setVariable(name, value ? value->c_str() : nullptr);
}
#endif

// Clears the temporary-folder variables for one test and puts them back afterwards.
class TempVariables : public testing::Test {
protected:
  void SetUp() override {
    for (const char* name : variableNames) {
      saved.push_back(savedValue(name));
      setVariable(name, nullptr);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved.size(); ++i) {
      restore(variableNames[i], saved[i]);
    }
  }
  static std::wstring tempPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    EXPECT_EQ(length, std::wcslen(buffer));
    return buffer;
  }

  std::vector<SavedValue> saved;
};

TEST_F(TempVariables, TheFirstVariableSetWinsAndEndsWithASeparator) {
  struct Case {
    const char* values[3];
    std::wstring expected;
  };
  const Case cases[] = {
      {{ROOT "from" SEPARATOR "tmp", ROOT "from" SEPARATOR "temp", ROOT "from" SEPARATOR "third"},
       L"" ROOT "from" SEPARATOR "tmp" SEPARATOR},
      {{nullptr, ROOT "from" SEPARATOR "temp" SEPARATOR, ROOT "from" SEPARATOR "third"},
       L"" ROOT "from" SEPARATOR "temp" SEPARATOR},
      {{"", "", ROOT "from" SEPARATOR "third"}, L"" ROOT "from" SEPARATOR "third" SEPARATOR},
      {{nullptr, nullptr, nullptr}, defaultFolder()},
      {{ROOT "tmp" SEPARATOR "caf\xC3\xA9", nullptr, nullptr}, L"" ROOT "tmp" SEPARATOR "caf\u00E9" SEPARATOR},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < 3; ++i) {
      setVariable(variableNames[i], c.values[i]);
    }
    EXPECT_EQ(tempPath(), c.expected);
  }
}

TEST_F(TempVariables, ATooSmallBufferGetsTheSizeNeededAndAnEmptyString) {
  setVariable("TMP", ROOT "some" SEPARATOR "folder");
  const std::wstring expected = L"" ROOT "some" SEPARATOR "folder" SEPARATOR;
  const auto length = static_cast<DWORD>(expected.size()); // 13 characters on the layer
  wchar_t small[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(GetTempPathW(4, small), length + 1);
  EXPECT_EQ(small[0], L'\0');
  EXPECT_EQ(GetTempPathW(0, nullptr), length + 1);
  std::vector<wchar_t> exact(length + 1);
  EXPECT_EQ(GetTempPathW(length, exact.data()), length + 1);
  EXPECT_EQ(GetTempPathW(length + 1, exact.data()), length);
  EXPECT_EQ(std::wstring(exact.data()), expected);
}

#ifndef _WIN32
// A folder whose name is not UTF-8 has no wide name: truncated or broken sequences, surrogates, overlong
// forms and values beyond U+10FFFF.
TEST_F(TempVariables, LayerRefusesAFolderNameThatIsNotUtf8) {
  for (const char* name : {"/tmp/\xC3", "/tmp/\xC3x", "/tmp/\xE2\x82", "/tmp/\xED\xA0\x80", "/tmp/\xC0\xAF",
                           "/tmp/\xF4\x90\x80\x80", "/tmp/\xFF"}) {
    setVariable("TMP", name);
    wchar_t buffer[MAX_PATH + 1] = {};
    SetLastError(0);
    EXPECT_EQ(GetTempPathW(MAX_PATH + 1, buffer), 0u) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << name;
  }
  setVariable("TMP", "/tmp/caf\xC3\xA9");
  EXPECT_EQ(tempPath(), L"/tmp/caf\u00E9/");
}
#endif

} // namespace
