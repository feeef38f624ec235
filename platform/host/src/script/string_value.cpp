#include <hostsdk/script/values.h>

String::String(const MCHAR* text) : text_(text) {}

std::wstring String::to_display_string() { return std::wstring(L"\"") + text_.data() + L"\""; }
