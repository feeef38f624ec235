// Text helpers of the harness: the host's wide strings shown on a UTF-8 terminal, and lists.
#pragma once

#include <string>

std::string toUtf8(const wchar_t* text);
std::wstring fromUtf8(const std::string& text);
// Appends `part` to a list in `text`, after `separator` unless the list is still empty.
void appendSeparated(std::string& text, const char* separator, const std::string& part);
