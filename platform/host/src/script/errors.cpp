#include <hostsdk/script/errors.h>

#include <hostsdk/script/value.h>

#include "narrow_text.h"

namespace {

std::wstring conversionMessage(Value* value, const MCHAR* typeName) {
  return L"Unable to convert: " + value->to_display_string() + L" to type: " + typeName;
}

std::wstring callMessage(Value* value) { return L"Call needs function or class, got: " + value->to_display_string(); }

std::wstring countMessage(const MCHAR* function, int wanted, int got) {
  return std::wstring(L"Wrong number of arguments: ") + (function ? function : L"") + L" takes " +
         std::to_wstring(wanted) + L", got " + std::to_wstring(got);
}

}  // namespace

HostScriptException::HostScriptException(const MCHAR* message)
    : message_(message ? message : L""), narrowMessage_(narrowText(message_)) {}

HostScriptException::~HostScriptException() = default;

const MCHAR* HostScriptException::message() const { return message_.c_str(); }

const char* HostScriptException::what() const noexcept { return narrowMessage_.c_str(); }

RuntimeError::RuntimeError(const MCHAR* message) : HostScriptException(message) {}
RuntimeError::~RuntimeError() = default;

ConversionError::ConversionError(Value* value, const MCHAR* type_name)
    : HostScriptException(conversionMessage(value, type_name).c_str()) {}
ConversionError::~ConversionError() = default;

TypeError::TypeError(Value* value) : HostScriptException(callMessage(value).c_str()) {}
TypeError::~TypeError() = default;

ArgCountError::ArgCountError(const MCHAR* function, int wanted, int got)
    : HostScriptException(countMessage(function, wanted, got).c_str()) {}
ArgCountError::~ArgCountError() = default;
