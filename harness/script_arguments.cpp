#include "script_arguments.h"

#include <cstdlib>

#include "scenario_run.h"
#include "step_words.h"
#include "text.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string afterPrefix(const std::string& text) { return text.substr(text.find(':') + 1); }

// Each node name of the list replaced by the node's animatable handle; separators and empty pieces stay.
std::wstring handleList(ScenarioRun& run, const Step& step, const std::string& list) {
  std::wstring handles;
  std::string name;
  auto flush = [&] {
    if (!name.empty()) handles += std::to_wstring(Animatable::GetHandleByAnim(run.names().node(step, name)));
    name.clear();
  };
  for (const char c : list) {
    if (c == ',' || c == '|') {
      flush();
      handles += static_cast<wchar_t>(c);
    } else {
      name += c;
    }
  }
  flush();
  return handles;
}

bool isNumber(const std::string& text, bool& integral) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  if (*end != '\0') return false;
  integral = text.find_first_of(".eE") == std::string::npos || startsWith(text, "0x");
  return true;
}

}  // namespace

Value* scriptArgument(ScenarioRun& run, const Step& step, const Word& word) {
  KeptValues& kept = run.kept();
  const std::string& text = word.text;
  if (word.quoted) return kept.keep(new String(fromUtf8(text).c_str()));
  if (text == "true") return &true_value;
  if (text == "false") return &false_value;
  if (text == "undefined") return &undefined;
  if (startsWith(text, "window:")) {
    HWND window = run.names().window(step, afterPrefix(text));
    return kept.keep(IntegerPtr::intern(reinterpret_cast<INT_PTR>(window)));
  }
  if (startsWith(text, "node:")) return kept.keep(MAXNode::intern(run.names().node(step, afterPrefix(text))));
  if (startsWith(text, "handles:")) return kept.keep(new String(handleList(run, step, afterPrefix(text)).c_str()));
  if (startsWith(text, "fn:")) return run.answers().function(step, afterPrefix(text));
  if (startsWith(text, "$")) return kept.saved(step, text.substr(1));
  Matrix3 matrix(1);
  if (parseMatrix(text, matrix)) return kept.keep(new Matrix3Value(matrix));
  bool integral = false;
  if (isNumber(text, integral)) {
    if (integral) return kept.keep(Integer::intern(integerWord(step, word, "an integer")));
    return kept.keep(new Float(numberWord(step, word, "a number")));
  }
  throw ScenarioError(step, "not an argument: " + word.source +
                                " (an integer, a number, true, false, undefined, a \"string\", window:NAME, node:NAME, "
                                "handles:LIST, a matrix, $NAME or fn:NAME)");
}
