#include "script_values.h"

#include "text.h"

std::string displayValue(Value* value) {
  return value ? toUtf8(value->to_display_string().c_str()) : "(no value)";
}
