#include <hostsdk/exceptions.h>

#include "narrow_text.h"

namespace HostSDK::Util {

Exception::Exception(const MCHAR* message) : message_(message ? message : L""), narrowMessage_(narrowText(message_)) {}

Exception::~Exception() = default;

const MCHAR* Exception::GetMessage() const { return message_.c_str(); }

const char* Exception::what() const noexcept { return narrowMessage_.c_str(); }

OutOfRangeException::OutOfRangeException(const MCHAR* message) : Exception(message) {}

OutOfRangeException::~OutOfRangeException() = default;

}  // namespace HostSDK::Util
