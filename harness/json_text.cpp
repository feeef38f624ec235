#include "json_text.h"

#include <cstdio>

#include "text.h"

std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : validUtf8(text)) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

JsonObject& JsonObject::member(const std::string& name, const std::string& json) {
  if (body_.size() > 1) body_ += ",";
  body_ += jsonString(name) + ":" + json;
  return *this;
}

JsonObject& JsonObject::add(const std::string& name, const std::string& text) { return member(name, jsonString(text)); }
JsonObject& JsonObject::add(const std::string& name, long long number) { return member(name, std::to_string(number)); }
JsonObject& JsonObject::add(const std::string& name, bool value) { return member(name, value ? "true" : "false"); }
JsonObject& JsonObject::addJson(const std::string& name, const std::string& json) { return member(name, json); }

std::ostream& operator<<(std::ostream& out, const JsonObject& object) { return out << object.text(); }
