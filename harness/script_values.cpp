#include "script_values.h"

#include "named_objects.h"
#include "text.h"

namespace {

bool mayBeWindow(HandleMeaning meaning) { return meaning == HandleMeaning::windows || meaning == HandleMeaning::unknown; }
bool mayBeNode(HandleMeaning meaning) { return meaning == HandleMeaning::nodes || meaning == HandleMeaning::unknown; }

}  // namespace

std::string displayValue(Value* value) {
  if (!value) return "(no value)";
  // A string as a scenario writes it, so that `expect result` can give it and the record stays one line.
  if (value->is_kind_of(&String_class)) return scenarioString(toUtf8(value->to_string()));
  return toUtf8(value->to_display_string().c_str());
}

std::string displayValue(Value* value, const NamedObjects& names, HandleMeaning meaning) {
  if (value && value->is_kind_of(&Array_class)) {
    auto* array = static_cast<Array*>(value);
    std::string elements;
    for (int index = 0; index < array->size; ++index) {
      // Of a pose capture only the first element is a handle: the rest are the time and the key rows.
      const HandleMeaning element = meaning != HandleMeaning::poseCapture ? meaning
                                    : index == 0                           ? HandleMeaning::nodes
                                                                           : HandleMeaning::none;
      appendSeparated(elements, ", ", displayValue(array->data[index], names, element));
    }
    return "#(" + elements + ")";
  }
  if (value && value->is_kind_of(&IntegerPtr_class)) {
    const INT_PTR number = static_cast<IntegerPtr*>(value)->value;
    if (mayBeWindow(meaning)) {
      const std::string window = names.windowName(reinterpret_cast<HWND>(number));
      if (!window.empty()) return "window:" + window;
    }
    if (mayBeNode(meaning)) {
      if (INode* node = names.nodeOfHandle(number)) return "handle:" + toUtf8(node->GetName());
    }
  }
  return displayValue(value);
}
