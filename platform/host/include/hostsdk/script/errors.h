// Script errors: C++ exceptions thrown by value and caught by reference.
#pragma once

#include <exception>
#include <string>

#include "hostsdk/types.h"

class Value;

class HOSTSDK_API HostScriptException : public std::exception {
 public:
  explicit HostScriptException(const MCHAR* message);
  ~HostScriptException() override;

  virtual const MCHAR* message() const;
  // The message with every non-ASCII code unit shown as '?', for handlers of std::exception.
  const char* what() const noexcept override;

 private:
  std::wstring message_;
  std::string narrowMessage_;
};

class HOSTSDK_API RuntimeError : public HostScriptException {
 public:
  explicit RuntimeError(const MCHAR* message);
  ~RuntimeError() override;
};

// A value that does not convert to the native type asked for:
// "Unable to convert: <value> to type: <type>".
class HOSTSDK_API ConversionError : public HostScriptException {
 public:
  ConversionError(Value* value, const MCHAR* type_name);
  ~ConversionError() override;
};

// A value applied to arguments that cannot be called: "Call needs function or class, got: <value>".
class HOSTSDK_API TypeError : public HostScriptException {
 public:
  explicit TypeError(Value* value);
  ~TypeError() override;
};

// A function called from script with another number of arguments than it declares:
// "Wrong number of arguments: <function> takes <wanted>, got <got>".
class HOSTSDK_API ArgCountError : public HostScriptException {
 public:
  ArgCountError(const MCHAR* function, int wanted, int got);
  ~ArgCountError() override;
};
