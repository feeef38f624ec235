// The harness's text helpers at their bounds: what counts as UTF-8, which characters are shown escaped,
// and where messages cut a word.
#include <gtest/gtest.h>

#include <string>

#include "text.h"

namespace {

struct Bytes {
  const char* name;
  std::string in;
  std::string out;  // validUtf8
};

TEST(TextTest, ValidUtf8KeepsEveryValidSequenceAndReplacesEachInvalidByte) {
  const std::string replaced = "\xEF\xBF\xBD";
  const Bytes cases[] = {
      {"U+0080", "\xC2\x80", "\xC2\x80"},
      {"U+07FF", "\xDF\xBF", "\xDF\xBF"},
      {"U+0800", "\xE0\xA0\x80", "\xE0\xA0\x80"},
      {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
      {"U+10000", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"overlong two bytes", "\xC1\xBF", replaced + replaced},
      {"overlong three bytes", "\xE0\x9F\xBF", replaced + replaced + replaced},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", replaced + replaced + replaced + replaced},
      {"past U+10FFFF", "\xF4\x90\x80\x80", replaced + replaced + replaced + replaced},
      {"lead F5", "\xF5\x80\x80\x80", replaced + replaced + replaced + replaced},
      {"surrogate", "\xED\xA0\x80", replaced + replaced + replaced},
      {"lone continuation", "a\x80z", "a" + replaced + "z"},
      {"cut short", "a\xE2\x82", "a" + replaced + replaced},
      {"no continuation", "\xC3(", replaced + "("},
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(bytes.out, validUtf8(bytes.in)) << bytes.name;
}

TEST(TextTest, WideTextKeepsALoneSurrogateWhichShowsAsTheReplacementCharacter) {
  const std::wstring wide = fromUtf8("a\xED\xA0\x80z\xF0\x9F\x98\x80");
  ASSERT_GE(wide.size(), 3u);
  EXPECT_EQ(static_cast<wchar_t>(0xD800), wide[1]);
  EXPECT_EQ("a\xEF\xBF\xBDz\xF0\x9F\x98\x80", toUtf8(wide.c_str()));
  EXPECT_EQ(L"a\xFFFDz", fromUtf8("a\xFFz"));
  EXPECT_EQ("\xEE\x80\x80", toUtf8(L"\xE000"));
  // What is shown never holds an encoded surrogate.
  EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", visibleText("\xED\xA0\x80"));
}

TEST(TextTest, ControlAndInvisibleCharactersAreShownEscapedAndNothingElse) {
  const struct {
    const char* in;
    const char* shown;
  } cases[] = {
      {"\x1F", "\\u{1F}"},          {" ~", " ~"},
      {"\x7F", "\\u{7F}"},          {"\xC2\x9F", "\\u{9F}"},
      {"\xC2\xA0", "\xC2\xA0"},     {"\xC2\xAD", "\\u{AD}"},
      {"\xE2\x80\x8A", "\xE2\x80\x8A"}, {"\xE2\x80\x8B", "\\u{200B}"},
      {"\xE2\x80\x8F", "\\u{200F}"}, {"\xE2\x80\x90", "\xE2\x80\x90"},
      {"\xE2\x80\xA7", "\xE2\x80\xA7"}, {"\xE2\x80\xA8", "\\u{2028}"},
      {"\xE2\x80\xAE", "\\u{202E}"}, {"\xE2\x80\xAF", "\xE2\x80\xAF"},
      {"\xE2\x81\x9F", "\xE2\x81\x9F"}, {"\xE2\x81\xA0", "\\u{2060}"},
      {"\xE2\x81\xA4", "\\u{2064}"}, {"\xE2\x81\xA5", "\xE2\x81\xA5"},
      {"\xEF\xBB\xBF", "\\u{FEFF}"}, {"a\tb\nc\rd\\e\"", "a\\tb\\nc\\rd\\e\""},
  };
  for (const auto& text : cases) EXPECT_EQ(text.shown, visibleText(text.in)) << text.in;
  EXPECT_EQ("\"a\\\\b\\\"c\\n\\u{0}\xC3\xA9\"", scenarioString(std::string("a\\b\"c\n\0\xC3\xA9", 9)));
}

TEST(TextTest, MessagesCutEachWordLongerThanTheLimit) {
  const std::string kept(maxWordLength - 1, 'k');
  const std::string cut(maxWordLength, 'c');
  EXPECT_EQ(kept + " " + std::string(maxWordLength - 1, 'c') + "... " + kept,
            messageText(kept + " " + cut + "cccc " + kept));
  // Characters, not bytes, count; the cut mark comes once.
  std::string wide;
  for (size_t index = 0; index < maxWordLength + 5; ++index) wide += "\xC3\xA9";
  EXPECT_EQ(wide.substr(0, 2 * (maxWordLength - 1)) + "...", messageText(wide));
  EXPECT_EQ("pu\\u{0}mp", messageText(std::string("pu\0mp", 5)));
}

}  // namespace
