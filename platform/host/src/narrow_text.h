// Wide messages shown through std::exception::what().
#pragma once

#include <string>

#include <hostsdk/types.h>

// The text with every code unit outside ASCII replaced by '?'.
std::string narrowText(const std::wstring& text);
