// _wfopen_s and the wide output functions give the Microsoft CRT's bytes: the UTF-8 byte order mark,
// "\r\n" in text mode, UTF-8 with ccs=UTF-8 and the "C" locale's single bytes without it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <windows.h>


namespace {

const std::string bom = "\xEF\xBB\xBF";

#ifdef _WIN32
// The Microsoft C run time's own fwprintf. In C++, MinGW-w64 puts a printf family of its own in front
// of it (libstdc++ turns on __USE_MINGW_ANSI_STDIO), which goes on after a character it cannot write.
extern "C" int runtimeFwprintf(FILE* stream, const wchar_t* format, ...) __asm__("fwprintf");
#else
constexpr auto runtimeFwprintf = &fwprintf;
#endif

// A file name in a folder of its own, removed afterwards.
class WideFile : public testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("win32_wide_file_" + std::to_string(GetCurrentProcessId()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    path = (folder / "log.txt").wstring();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string bytes() const {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void write(const std::string& content) const {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << content;
  }
  // Opens with `mode`, writes one line as the plug-in does, closes; returns fwprintf's result.
  int appendLine(const wchar_t* mode, const wchar_t* text) const {
    FILE* stream = nullptr;
    EXPECT_EQ(_wfopen_s(&stream, path.c_str(), mode), 0) << mode;
    if (stream == nullptr) {
      return -2;
    }
    const int written = runtimeFwprintf(stream, L"%ls\n", text);
    EXPECT_EQ(fclose(stream), 0);
    return written;
  }

  std::filesystem::path folder;
  std::wstring path;
};

TEST_F(WideFile, AppendingAsUtf8StartsANewFileWithTheByteOrderMark) {
  EXPECT_EQ(appendLine(L"a, ccs=UTF-8", L"caf\u00E9 \u20AC"), 7);
  EXPECT_EQ(bytes(), bom + "caf\xC3\xA9 \xE2\x82\xAC\r\n");
  EXPECT_EQ(appendLine(L"a, ccs=UTF-8", L"second"), 7);
  EXPECT_EQ(bytes(), bom + "caf\xC3\xA9 \xE2\x82\xAC\r\nsecond\r\n") << "no second byte order mark";
}

TEST_F(WideFile, AppendingAsUtf8ToAnExistingFileKeepsWhatItStartsWith) {
  write("");
  appendLine(L"a, ccs=UTF-8", L"y");
  EXPECT_EQ(bytes(), bom + "y\r\n");
  write("abc\n");
  appendLine(L"a, ccs=UTF-8", L"y");
  EXPECT_EQ(bytes(), "abc\ny\r\n");
}

TEST_F(WideFile, TheEncodingClauseAllowsSpacesAndAnyCase) {
  for (const wchar_t* mode : {L"a,ccs=UTF-8", L"a , ccs = utf-8", L"at, ccs=UTF-8 "}) {
    std::filesystem::remove(path);
    appendLine(mode, L"x");
    EXPECT_EQ(bytes(), bom + "x\r\n") << mode;
  }
}

TEST_F(WideFile, WritingAsUtf8TruncatesAndStartsWithTheByteOrderMark) {
  write("old content");
  appendLine(L"w, ccs=UTF-8", L"x");
  EXPECT_EQ(bytes(), bom + "x\r\n");
}

TEST_F(WideFile, EveryWideOutputFunctionTranslatesAndEncodes) {
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, path.c_str(), L"w, ccs=UTF-8"), 0);
  EXPECT_GE(fputws(L"\u00E9\n", stream), 0);
  EXPECT_EQ(fputwc(L'\u20AC', stream), static_cast<wint_t>(L'\u20AC'));
  EXPECT_EQ(fputwc(L'\n', stream), static_cast<wint_t>(L'\n'));
  EXPECT_EQ(fclose(stream), 0);
  EXPECT_EQ(bytes(), bom + "\xC3\xA9\r\n\xE2\x82\xAC\r\n");
}

TEST_F(WideFile, TextModeWithoutAnEncodingWritesTheCLocalesBytes) {
  // The "C" locale writes U+00E9 as one byte and has no byte for U+20AC: the line stops there.
  EXPECT_EQ(appendLine(L"a", L"caf\u00E9 \u20AC"), -1);
  EXPECT_EQ(bytes(), "caf\xE9 ");
  std::filesystem::remove(path);
  // U+00FF is its last byte, U+0100 the first character beyond them.
  EXPECT_EQ(appendLine(L"a", L"\u00FF\u0100"), -1);
  EXPECT_EQ(bytes(), "\xFF");
  std::filesystem::remove(path);
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, path.c_str(), L"wt"), 0);
  errno = 0;
  EXPECT_EQ(fputwc(L'\u0100', stream), WEOF);
  EXPECT_EQ(errno, EILSEQ) << "a character the locale lacks is an encoding error";
  std::fclose(stream);
  std::filesystem::remove(path);
  ASSERT_EQ(_wfopen_s(&stream, path.c_str(), L"wt"), 0);
  std::fputs("a\nb\n", stream);
  std::fclose(stream);
  EXPECT_EQ(bytes(), "a\r\nb\r\n");
}

TEST_F(WideFile, BinaryModeWritesBytesUnchanged) {
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, path.c_str(), L"wb"), 0);
  std::fputs("a\nb\r\n", stream);
  std::fclose(stream);
  EXPECT_EQ(bytes(), "a\nb\r\n");
}

TEST_F(WideFile, TextModeReadsCarriageReturnLineFeedAsLineFeed) {
  // One "\r\n" straddles the stream's 8192-byte buffer; a '\r' without a '\n' after it stays.
  const std::string first(8191, 'x');
  write(first + "\r\ny\r\rz\r\n");
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, path.c_str(), L"r"), 0);
  std::string read;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
    read.push_back(static_cast<char>(c));
  }
  std::fclose(stream);
  ASSERT_EQ(read.size(), first.size() + 6);
  EXPECT_EQ(read.substr(first.size()), "\ny\r\rz\n");
}

TEST_F(WideFile, ReadingAMissingFileFails) {
  FILE* stream = reinterpret_cast<FILE*>(1);
  EXPECT_EQ(_wfopen_s(&stream, path.c_str(), L"r"), ENOENT);
  EXPECT_EQ(stream, nullptr);
}

// Opens with each mode, expecting EINVAL and no stream; a stream opened all the same is closed.
void expectRejected(const std::wstring& path, std::initializer_list<const wchar_t*> modes) {
  for (const wchar_t* mode : modes) {
    FILE* stream = reinterpret_cast<FILE*>(1);
    EXPECT_EQ(_wfopen_s(&stream, path.c_str(), mode), EINVAL) << mode;
    EXPECT_EQ(stream, nullptr) << mode;
    if (stream != nullptr && stream != reinterpret_cast<FILE*>(1)) {
      std::fclose(stream);
    }
  }
}

TEST_F(WideFile, InvalidModesAndArgumentsAreRejected) {
  expectRejected(path, {L"", L"x", L"a, ccs=", L"a, ccs=KOI8-R", L"a, CCS=UTF-8"});
  FILE* stream = nullptr;
  EXPECT_EQ(_wfopen_s(nullptr, path.c_str(), L"w"), EINVAL);
  EXPECT_EQ(_wfopen_s(&stream, nullptr, L"w"), EINVAL);
  EXPECT_EQ(_wfopen_s(&stream, path.c_str(), nullptr), EINVAL);
  EXPECT_FALSE(std::filesystem::exists(path));
}

#ifndef _WIN32
// Where the layer refuses rather than write something the CRT would write differently.
TEST_F(WideFile, LayerRefusesUtf16FilesAndWideReading) {
  write(std::string("\xFF\xFEz\0", 4));
  FILE* stream = nullptr;
  EXPECT_EQ(_wfopen_s(&stream, path.c_str(), L"a, ccs=UTF-8"), EINVAL);
  EXPECT_EQ(bytes(), std::string("\xFF\xFEz\0", 4)) << "the file is left as it was";
  EXPECT_EQ(_wfopen_s(&stream, path.c_str(), L"r, ccs=UTF-8"), EINVAL);
  EXPECT_EQ(_wfopen_s(&stream, path.c_str(), L"r+"), EINVAL);
}

// A wide character here is a UTF-32 code unit: a surrogate or a value beyond U+10FFFF is no character,
// and the line stops there as it does at a character the "C" locale lacks.
TEST_F(WideFile, LayerWritesNoUtf8ForCodeUnitsThatAreNoCharacters) {
  const std::wstring noCharacters[] = {std::wstring(L"a") + static_cast<wchar_t>(0xD800),
                                       std::wstring(L"a") + static_cast<wchar_t>(0xDFFF),
                                       std::wstring(L"a") + static_cast<wchar_t>(0x110000)};
  for (const std::wstring& text : noCharacters) {
    std::filesystem::remove(path);
    EXPECT_EQ(appendLine(L"a, ccs=UTF-8", text.c_str()), -1);
    EXPECT_EQ(bytes(), bom + "a");
  }
  std::filesystem::remove(path);
  EXPECT_EQ(appendLine(L"a, ccs=UTF-8", L"\uD7FF\uE000\U0010FFFF"), 4);
  EXPECT_EQ(bytes(), bom + "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\r\n");
}
#endif

} // namespace
