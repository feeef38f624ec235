#include "script_values.h"

#include "named_objects.h"
#include "text.h"

std::string displayValue(Value* value) {
  return value ? toUtf8(value->to_display_string().c_str()) : "(no value)";
}

std::string displayValue(Value* value, const NamedObjects& names) {
  if (value && value->is_kind_of(&Array_class)) {
    auto* array = static_cast<Array*>(value);
    std::string elements;
    for (int index = 0; index < array->size; ++index) appendSeparated(elements, ", ", displayValue(array->data[index], names));
    return "#(" + elements + ")";
  }
  if (value && value->is_kind_of(&IntegerPtr_class)) {
    const INT_PTR number = static_cast<IntegerPtr*>(value)->value;
    const std::string window = names.windowName(reinterpret_cast<HWND>(number));
    if (!window.empty()) return "window:" + window;
    if (INode* node = names.nodeOfHandle(number)) return "handle:" + toUtf8(node->GetName());
  }
  return displayValue(value);
}
