// Reading the words of a step: numbers, matrices and keys, each with a ScenarioError that says which
// word is wrong and what was expected.
#pragma once

#include <windows.h>

#include <hostsdk/geometry.h>

#include <string>
#include <vector>

#include "scenario.h"

// An integer from -2147483648 to 4294967295; one above 2147483647 is the int of the same 32 bits
// (4294967295 is -1, every bit set).
int integerWord(const Step& step, const Word& word, const char* what);
// An integer from `least` to `most` as it is written (above 2147483647 it is no int).
int boundedIntegerWord(const Step& step, const Word& word, const char* what, int least, int most);
// A window coordinate: an integer from -32768 to 32767, the positions Windows gives a window.
int coordinateWord(const Step& step, const Word& word, const char* what);
float numberWord(const Step& step, const Word& word, const char* what);

// A matrix: identity, translate:X,Y,Z, or matrix: followed by its twelve numbers row by row.
bool parseMatrix(const std::string& text, Matrix3& matrix);
Matrix3 matrixWord(const Step& step, const Word& word);
bool matricesNear(const Matrix3& a, const Matrix3& b);

// A key with its modifiers: K, Ctrl+K, Shift+Alt+F5, Escape, ... The last name is the key.
struct KeyChord {
  std::vector<BYTE> modifiers;
  BYTE key = 0;
};
KeyChord keyWord(const Step& step, const Word& word);
// Modifiers alone (Shift, Ctrl+Shift), for mouse input made with them held; the chord has no key.
KeyChord modifiersWord(const Step& step, const Word& word);
// The modifiers of a chord as accelerator flags (FVIRTKEY and FSHIFT, FCONTROL, FALT).
BYTE acceleratorFlags(const KeyChord& chord);

// The words from `first` on as the scenario wrote them.
std::string wordsShown(const std::vector<Word>& words, size_t first);
