// JSON text of the harness's output: string literals that are always valid UTF-8, and objects written
// one a line.
#pragma once

#include <ostream>
#include <string>

// A JSON string literal of the text, made valid UTF-8 (each invalid byte becomes U+FFFD).
std::string jsonString(const std::string& text);

// One JSON object, its members added in order.
class JsonObject {
 public:
  JsonObject& add(const std::string& name, const std::string& text);
  JsonObject& add(const std::string& name, const char* text) { return add(name, std::string(text)); }
  JsonObject& add(const std::string& name, long long number);
  JsonObject& add(const std::string& name, int number) { return add(name, static_cast<long long>(number)); }
  JsonObject& add(const std::string& name, bool value);
  // A member whose value is JSON text already (an array or object).
  JsonObject& addJson(const std::string& name, const std::string& json);
  std::string text() const { return body_ + "}"; }

 private:
  JsonObject& member(const std::string& name, const std::string& json);
  std::string body_ = "{";
};

std::ostream& operator<<(std::ostream& out, const JsonObject& object);
