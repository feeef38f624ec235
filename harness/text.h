// Text helpers of the harness: the host's wide strings shown on a UTF-8 terminal.
#pragma once

#include <string>

std::string toUtf8(const wchar_t* text);
std::wstring fromUtf8(const std::string& text);
