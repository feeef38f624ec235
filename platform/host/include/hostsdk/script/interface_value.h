// The script value of a published interface.
#pragma once

#include "hostsdk/fp_interface.h"
#include "hostsdk/script/value.h"

// <windows.h> on Windows defines `interface` as a COM keyword macro, which would rename the accessor
// below in some files and not others; the host's code never uses the keyword.
#ifdef interface
#undef interface
#endif

extern HOSTSDK_API ValueMetaClass FPInterfaceValue_class;

class HOSTSDK_API FPInterfaceValue : public Value {
 public:
  explicit FPInterfaceValue(FPInterface* fpi) : interface_(fpi) {}

  FPInterface* interface() const { return interface_; }

  ValueMetaClass* tag() const override { return &FPInterfaceValue_class; }
  std::wstring to_display_string() override;

 private:
  FPInterface* interface_;
};
