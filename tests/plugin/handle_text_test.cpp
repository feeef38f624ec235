// Handle texts read where they lie: every text reads as _wcstoui64 reads it in base 10, also when the
// number runs on into a separator and the next handle.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <limits>

#include "biped/node_lookup.h"

namespace {

TEST(HandleText, ReadsAsTheRunTimeReadsADecimalNumber) {
  const std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
  const struct {
    const wchar_t* text;
    std::uint64_t handle;
  } cases[] = {
      {L"1234", 1234},
      {L"1234,5678", 1234},
      {L"1234|5678", 1234},
      {L"0", 0},
      {L"007", 7},
      {L"", 0},
      {L",12", 0},
      {L"  42", 42},
      {L"\t42,7", 42},
      {L"+42", 42},
      {L"-1", largest},
      {L"12ab", 12},
      {L"abc", 0},
      {L"1234567890123456789", 1234567890123456789ULL},
      {L"1234567890123456789,1", 1234567890123456789ULL},
      {L"18446744073709551615", largest},
      {L"18446744073709551616", largest},
      {L"99999999999999999999999", largest},
      {L"12\u0663", _wcstoui64(L"12\u0663", nullptr, 10)},
      {L"\u0661\u0662", _wcstoui64(L"\u0661\u0662", nullptr, 10)},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(handleFromText(test.text), test.handle) << testing::PrintToString(test.text);
  }
  EXPECT_EQ(handleFromText(nullptr), 0u);
}

}  // namespace
