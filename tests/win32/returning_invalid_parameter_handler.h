// An invalid-parameter handler that returns, for the life of the object: a C run-time call with an
// invalid parameter then fails as documented for execution that is allowed to continue, instead of
// ending the process as the default handler does.
#pragma once

#include <cstdint>
#include <cstdlib>

#include <windows.h>

class ReturningInvalidParameterHandler {
public:
  ReturningInvalidParameterHandler() : previous_(_set_invalid_parameter_handler(carryOn)) {}
  ReturningInvalidParameterHandler(const ReturningInvalidParameterHandler&) = delete;
  ReturningInvalidParameterHandler& operator=(const ReturningInvalidParameterHandler&) = delete;
  ~ReturningInvalidParameterHandler() { _set_invalid_parameter_handler(previous_); }

private:
  static void carryOn(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, std::uintptr_t) {}

  _invalid_parameter_handler previous_;
};
