// Text helpers of the harness: the host's wide strings shown on a UTF-8 terminal, strings written as
// the scenario format writes them, messages kept readable, and lists.
#pragma once

#include <cstddef>
#include <string>

// UTF-16 (or UTF-32) to UTF-8; a lone surrogate or a value past U+10FFFF becomes U+FFFD.
std::string toUtf8(const wchar_t* text);
// UTF-8 to wide text; a byte that is not part of valid UTF-8 becomes U+FFFD. An encoded surrogate is
// kept as that code unit, since script strings may hold lone ones.
std::wstring fromUtf8(const std::string& text);
// One code point in UTF-8.
std::string utf8Of(char32_t code);
// The text as valid UTF-8: each byte that is not part of valid UTF-8 becomes U+FFFD.
std::string validUtf8(const std::string& text);

// A quoted string as a scenario writes it: \" \\ \n \t \r, and \u{HEX} for every other control or
// invisible character, so that it reads back as the same text.
std::string scenarioString(const std::string& text);
// The text with its control and invisible characters written as in scenarioString (a backslash stays
// as it is), so that a message is one readable line whatever the words it quotes hold.
std::string visibleText(const std::string& text);
// A message for a person: visible, with each word longer than maxWordLength cut and marked "...".
std::string messageText(const std::string& text);
constexpr std::size_t maxWordLength = 80;

// Appends `part` to a list in `text`, after `separator` unless the list is still empty.
void appendSeparated(std::string& text, const char* separator, const std::string& part);
