// Identity of published interfaces, and the scalar types of function publishing.
#pragma once

#include "hostsdk/types.h"

// Two 32-bit parts that name a published interface; (0, 0) names none.
class Interface_ID {
 public:
  constexpr Interface_ID() = default;
  constexpr Interface_ID(DWORD a, DWORD b) : a_(a), b_(b) {}

  constexpr DWORD PartA() const { return a_; }
  constexpr DWORD PartB() const { return b_; }
  constexpr bool operator==(const Interface_ID& other) const { return a_ == other.a_ && b_ == other.b_; }
  constexpr bool operator!=(const Interface_ID& other) const { return !(*this == other); }

 private:
  DWORD a_ = 0;
  DWORD b_ = 0;
};

typedef short FunctionID;
typedef int ParamType2;
typedef int StringResID;
typedef int FPStatus;

inline constexpr FPStatus FPS_OK = 1;
inline constexpr FPStatus FPS_NO_SUCH_FUNCTION = -1;
inline constexpr FPStatus FPS_FAIL = 0;

// A property setter id of a read-only property.
inline constexpr FunctionID FP_NO_FUNCTION = -1;

// Interface descriptor flag: the interface is a core interface of the host.
inline constexpr int FP_CORE = 4;
