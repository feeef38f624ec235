// swprintf_s, _wcstoui64, _wtoi and the case-insensitive comparisons.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>

#include <windows.h>

#include "wine_deviation.h"

namespace {

TEST(SwprintfS, FormatsThePluginsConversions) {
  wchar_t buffer[128];
  EXPECT_EQ(swprintf_s(buffer, 128, L"[%u] %ls msg=%u wp=%u", 7u, L"wide\u00E9", 0x111u, 42u), 23);
  EXPECT_STREQ(buffer, L"[7] wide\u00E9 msg=273 wp=42");
  EXPECT_EQ(swprintf_s(buffer, 128, L"%d|%llX|%llu|%08X", -5, 0xDEADBEEFCAFEull, UINT64_MAX, 0xBEEFu), 45);
  EXPECT_STREQ(buffer, L"-5|DEADBEEFCAFE|18446744073709551615|0000BEEF");
  wchar_t guarded[2] = {L'x', L'y'};
  EXPECT_EQ(swprintf_s(guarded, 1, L"%ls", L""), 0);
  EXPECT_EQ(guarded[0], L'\0');
  EXPECT_EQ(guarded[1], L'y') << "nothing is written beyond the size given";
}

int invalidParameters = 0;
void countInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, uintptr_t) {
  ++invalidParameters;
}

// msvcrt.dll, the Windows build's C run time, fails output that does not fit and lets the program go on:
// -1, an empty string and ERANGE. (The documentation, written for the later run times, has the
// invalid-parameter handler called first, whose default ends the process.) msvcrt.dll exports no way to
// set a handler: the one that MinGW-w64's _set_invalid_parameter_handler keeps is never called.
TEST(SwprintfS, OutputThatDoesNotFitFailsWithAnEmptyStringAndTheProgramGoesOn) {
  wchar_t exact[7];
  EXPECT_EQ(swprintf_s(exact, 7, L"%ls", L"123456"), 6);
  EXPECT_STREQ(exact, L"123456");
  const _invalid_parameter_handler previous = _set_invalid_parameter_handler(countInvalidParameter);
  invalidParameters = 0;
  wchar_t small[6] = L"xxxxx";
  errno = 0;
  EXPECT_EQ(swprintf_s(small, 6, L"%ls", L"123456"), -1);
  EXPECT_STREQ(small, L"");
  EXPECT_EQ(errno, ERANGE);
  // A null format fails too and leaves an empty string (errno: ERANGE from msvcrt.dll under Wine, EINVAL
  // in the documentation; not pinned).
  const wchar_t* volatile noFormat = nullptr;
  small[0] = L'x';
  EXPECT_EQ(swprintf_s(small, 6, noFormat), -1);
  EXPECT_STREQ(small, L"");
  EXPECT_EQ(_set_invalid_parameter_handler(previous), countInvalidParameter);
  EXPECT_EQ(invalidParameters, 0) << "msvcrt.dll calls no handler of the program's";
}

TEST(SwprintfS, ANullBufferIsRefused) {
  errno = 0;
  const int result = swprintf_s(nullptr, 6, L"x");
  const int error = errno;
  SKIP_ON_WINE("swprintf_s with a null buffer returns 1 and leaves errno (documented: -1 and EINVAL)");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(error, EINVAL);
}

TEST(Wcstoui64, ParsesAsTheMicrosoftCrt) {
  struct Case {
    const wchar_t* text;
    int base;
    unsigned __int64 value;
    std::size_t consumed;
    int error;
  };
  const Case cases[] = {
      {L"  42x", 10, 42, 4, 0},
      {L"", 10, 0, 0, 0},
      {L"abc", 10, 0, 0, 0},
      {L"18446744073709551615", 10, UINT64_MAX, 20, 0},
      {L"18446744073709551616", 10, UINT64_MAX, 20, ERANGE},
      {L"-1", 10, UINT64_MAX, 2, 0},
      {L"+7", 10, 7, 2, 0},
      {L"\t\n 9", 10, 9, 4, 0},
      {L"0x1F", 16, 31, 4, 0},
      {L"0x1F", 0, 31, 4, 0},
      {L"017", 0, 15, 3, 0},
  };
  for (const Case& c : cases) {
    wchar_t* end = nullptr;
    errno = 0;
    EXPECT_EQ(_wcstoui64(c.text, &end, c.base), c.value) << c.text;
    EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.consumed) << c.text;
    EXPECT_EQ(errno, c.error) << c.text;
  }
  SKIP_ON_WINE("_wcstoui64 with an invalid base leaves *end unset (documented: the string itself)");
  const wchar_t* const text = L"12";
  wchar_t* end = nullptr;
  errno = 0;
  EXPECT_EQ(_wcstoui64(text, &end, 1), 0u);
  EXPECT_EQ(end, text);
  EXPECT_EQ(errno, EINVAL);
}

TEST(Wtoi, ParsesDecimalAndSaturates) {
  EXPECT_EQ(_wtoi(L" -12abc"), -12);
  EXPECT_EQ(_wtoi(L"x"), 0);
  EXPECT_EQ(_wtoi(L"99999999999"), INT_MAX);
  EXPECT_EQ(_wtoi(L"-99999999999"), INT_MIN);
  // The limits themselves are in range.
  errno = 0;
  EXPECT_EQ(_wtoi(L"2147483647"), INT_MAX);
  EXPECT_EQ(_wtoi(L"-2147483648"), INT_MIN);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(_wtoi(nullptr), 0);
  EXPECT_EQ(errno, EINVAL);
}

// Reduces a comparison result to -1, 0 or 1, since its magnitude is not specified.
int sign(int value) {
  return (value > 0) - (value < 0);
}

TEST(Wcsicmp, ComparesByCodeUnitsAfterLowering) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  };
  const Case cases[] = {
      {L"Hello", L"hELLO", 0}, {L"a", L"B", -1}, {L"abc", L"ab", 1}, {L"", L"", 0},
      {L"[", L"A", -1}, // '[' sorts before 'a': the comparison lowers, it does not raise
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(_wcsicmp(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
  }
  // Five characters stop before the X and the Y; the sixth compares 'x' with 'y'.
  EXPECT_EQ(_wcsnicmp(L"HelloX", L"helloY", 5), 0);
  EXPECT_LT(_wcsnicmp(L"HelloX", L"helloY", 6), 0);
}

} // namespace
