// The host SDK's exceptions, thrown by value and caught by reference.
#pragma once

#include <exception>
#include <string>

#include "hostsdk/types.h"

namespace HostSDK::Util {

// Base of the SDK's exceptions; holds its own copy of the message.
class HOSTSDK_API Exception : public std::exception {
 public:
  explicit Exception(const MCHAR* message);
  ~Exception() override;

  virtual const MCHAR* GetMessage() const;
  // The message with every non-ASCII code unit shown as '?', for handlers of std::exception.
  const char* what() const noexcept override;

 private:
  std::wstring message_;
  std::string narrowMessage_;
};

// An index outside a container's bounds.
class HOSTSDK_API OutOfRangeException : public Exception {
 public:
  explicit OutOfRangeException(const MCHAR* message);
  ~OutOfRangeException() override;
};

}  // namespace HostSDK::Util
