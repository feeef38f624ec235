#include "step_words.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "text.h"

namespace {

struct NamedKey {
  const char* name;
  BYTE key;
};

constexpr NamedKey namedKeys[] = {
    {"Shift", VK_SHIFT},   {"Ctrl", VK_CONTROL},  {"Alt", VK_MENU},      {"Escape", VK_ESCAPE},
    {"Enter", VK_RETURN},  {"Space", VK_SPACE},   {"Tab", VK_TAB},       {"Delete", VK_DELETE},
    {"Backspace", VK_BACK}, {"Left", VK_LEFT},    {"Right", VK_RIGHT},   {"Up", VK_UP},
    {"Down", VK_DOWN},     {"Home", VK_HOME},     {"End", VK_END},
};

bool keyByName(const std::string& name, BYTE& key) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    key = static_cast<BYTE>(name[0]);
    return true;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    const int number = std::atoi(name.c_str() + 1);
    if (number >= 1 && number <= 12 && std::to_string(number) == name.substr(1)) {
      key = static_cast<BYTE>(VK_F1 + number - 1);
      return true;
    }
  }
  for (const NamedKey& named : namedKeys) {
    if (name == named.name) {
      key = named.key;
      return true;
    }
  }
  return false;
}

bool isModifier(BYTE key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

std::vector<float> numberList(const std::string& text) {
  std::vector<float> numbers;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, ',');) {
    char* end = nullptr;
    const float number = std::strtof(piece.c_str(), &end);
    if (piece.empty() || *end != '\0') return {};
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace

namespace {

// The integer a word writes (decimal, 0x hexadecimal or 0 octal, as strtoll reads it).
bool readInteger(const Word& word, long long& number) {
  char* end = nullptr;
  number = std::strtoll(word.text.c_str(), &end, 0);
  return !word.quoted && !word.text.empty() && *end == '\0';
}

}  // namespace

int integerWord(const Step& step, const Word& word, const char* what) {
  long long number = 0;
  if (!readInteger(word, number) || number < INT32_MIN || number > UINT32_MAX) {
    throw ScenarioError(step, std::string("expected ") + what + " (an integer), found " + word.source);
  }
  return static_cast<int>(static_cast<std::uint32_t>(number));
}

int boundedIntegerWord(const Step& step, const Word& word, const char* what, int least, int most) {
  long long number = 0;
  if (!readInteger(word, number) || number < least || number > most) {
    throw ScenarioError(step, std::string("expected ") + what + " (an integer from " + std::to_string(least) + " to " +
                                  std::to_string(most) + "), found " + word.source);
  }
  return static_cast<int>(number);
}

int coordinateWord(const Step& step, const Word& word, const char* what) {
  return boundedIntegerWord(step, word, what, -32768, 32767);
}

float numberWord(const Step& step, const Word& word, const char* what) {
  char* end = nullptr;
  const float number = std::strtof(word.text.c_str(), &end);
  if (word.quoted || word.text.empty() || *end != '\0') {
    throw ScenarioError(step, std::string("expected ") + what + " (a number), found " + word.source);
  }
  return number;
}

bool parseMatrix(const std::string& text, Matrix3& matrix) {
  if (text == "identity") {
    matrix = Matrix3(1);
    return true;
  }
  if (text.rfind("translate:", 0) == 0) {
    const std::vector<float> numbers = numberList(text.substr(10));
    if (numbers.size() != 3) return false;
    matrix = TransMatrix(Point3(numbers[0], numbers[1], numbers[2]));
    return true;
  }
  if (text.rfind("matrix:", 0) == 0) {
    const std::vector<float> numbers = numberList(text.substr(7));
    if (numbers.size() != 12) return false;
    for (int row = 0; row < 4; ++row) {
      matrix.SetRow(row, Point3(numbers[row * 3], numbers[row * 3 + 1], numbers[row * 3 + 2]));
    }
    return true;
  }
  return false;
}

Matrix3 matrixWord(const Step& step, const Word& word) {
  Matrix3 matrix(1);
  if (word.quoted || !parseMatrix(word.text, matrix)) {
    throw ScenarioError(step, "expected a matrix (identity, translate:X,Y,Z or matrix: and twelve numbers), found " +
                                  word.source);
  }
  return matrix;
}

bool matricesNear(const Matrix3& a, const Matrix3& b) {
  for (int row = 0; row < 4; ++row) {
    const Point3 p = a.GetRow(row);
    const Point3 q = b.GetRow(row);
    if (std::fabs(p.x - q.x) > 1e-4f || std::fabs(p.y - q.y) > 1e-4f || std::fabs(p.z - q.z) > 1e-4f) return false;
  }
  return true;
}

namespace {

// The keys of a word such as Ctrl+Shift+K, in order.
std::vector<BYTE> keyNames(const Step& step, const Word& word) {
  std::vector<BYTE> keys;
  std::istringstream in(word.text);
  for (std::string name; std::getline(in, name, '+');) {
    BYTE key = 0;
    if (word.quoted || !keyByName(name, key)) {
      throw ScenarioError(step, "expected a key (A-Z, 0-9, F1-F12, Escape, Delete, ..., with Ctrl+, Shift+, Alt+), found " +
                                    word.source);
    }
    keys.push_back(key);
  }
  if (keys.empty()) throw ScenarioError(step, "expected a key, found " + word.source);
  return keys;
}

}  // namespace

KeyChord keyWord(const Step& step, const Word& word) {
  std::vector<BYTE> keys = keyNames(step, word);
  KeyChord chord;
  chord.key = keys.back();
  keys.pop_back();
  for (BYTE key : keys) {
    if (!isModifier(key)) throw ScenarioError(step, "only Shift, Ctrl and Alt go before + in " + word.source);
  }
  chord.modifiers = keys;
  return chord;
}

KeyChord modifiersWord(const Step& step, const Word& word) {
  KeyChord chord;
  chord.modifiers = keyNames(step, word);
  for (BYTE key : chord.modifiers) {
    if (!isModifier(key)) throw ScenarioError(step, "expected Shift, Ctrl or Alt (joined by +), found " + word.source);
  }
  return chord;
}

BYTE acceleratorFlags(const KeyChord& chord) {
  BYTE flags = FVIRTKEY;
  for (BYTE modifier : chord.modifiers) {
    flags |= modifier == VK_SHIFT ? FSHIFT : modifier == VK_CONTROL ? FCONTROL : FALT;
  }
  return flags;
}

std::string wordsShown(const std::vector<Word>& words, size_t first) {
  std::string shown;
  for (size_t index = first; index < words.size(); ++index) appendSeparated(shown, " ", words[index].source);
  return shown;
}
