// Typed values of function publishing: one argument or result, and an argument list.
#pragma once

#include <cstdarg>

#include "hostsdk/heap.h"
#include "hostsdk/hostsdk_array.h"
#include "hostsdk/param_types.h"

class Value;

// One typed value. A string is held as the FPValue's own copy: loading copies the text, copying the
// FPValue copies it again, and destruction frees it.
class HOSTSDK_API FPValue : public HostHeapOperators {
 public:
  FPValue() = default;
  FPValue(const FPValue& other);
  FPValue(FPValue&& other) noexcept;
  FPValue& operator=(const FPValue& other);
  FPValue& operator=(FPValue&& other) noexcept;
  ~FPValue();

  // Loads a value of `type` from the variadic argument: an int for TYPE_INT and TYPE_BOOL, a
  // (double-promoted) float for TYPE_FLOAT, a const MCHAR* for TYPE_STRING (null loads as L""), a
  // Value* for TYPE_VALUE, an HWND for TYPE_HWND, a pointer for TYPE_INODE and TYPE_MATRIX3, nothing
  // for TYPE_VOID. Any other type code throws std::invalid_argument and leaves the value unchanged.
  void Load(ParamType2 type, ...);
  void Loadva(ParamType2 type, va_list ap);

  ParamType2 type = TYPE_VOID;
  union {
    int i;
    float f;
    const MCHAR* s;
    Value* v;
    HWND hwnd;
    INT_PTR intptr;
    void* ptr = nullptr;
  };

 private:
  void release();
};

class HOSTSDK_API FPParams : public HostHeapOperators {
 public:
  HostSDK::Array<FPValue> params;
};
