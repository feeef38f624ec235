// _wcstoui64, _wtoi, _wcsicmp and _wcsnicmp.
#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

#include <windows.h>

extern "C" {

WIN32_LAYER_API unsigned __int64 _wcstoui64(const wchar_t* s, wchar_t** end, int base) {
  if (s == nullptr) {
    errno = EINVAL;
    return 0;
  }
  if (end != nullptr) {
    *end = const_cast<wchar_t*>(s); // what a bad base leaves, as in the CRT (glibc leaves it unset)
  }
  // glibc's wcstoull has the Microsoft CRT's rules: white space, sign, 0x/0 prefixes by base,
  // ULLONG_MAX with ERANGE when out of range, end == s and 0 without digits, EINVAL for a bad base.
  return std::wcstoull(s, end, base);
}

WIN32_LAYER_API int _wtoi(const wchar_t* s) {
  if (s == nullptr) {
    errno = EINVAL;
    return 0;
  }
  const long long value = std::wcstoll(s, nullptr, 10);
  // The UCRT saturates an out-of-range value at the int limits.
  if (value > INT_MAX) {
    errno = ERANGE;
    return INT_MAX;
  }
  if (value < INT_MIN) {
    errno = ERANGE;
    return INT_MIN;
  }
  return static_cast<int>(value);
}

WIN32_LAYER_API int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
  if (a == nullptr || b == nullptr) {
    errno = EINVAL;
    return _NLSCMPERROR;
  }
  for (size_t i = 0; i < count; ++i) {
    const wint_t left = std::towlower(static_cast<wint_t>(a[i]));
    const wint_t right = std::towlower(static_cast<wint_t>(b[i]));
    if (left != right) {
      return left < right ? -1 : 1;
    }
    if (left == L'\0') {
      break;
    }
  }
  return 0;
}

WIN32_LAYER_API int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  return _wcsnicmp(a, b, SIZE_MAX);
}

} // extern "C"
