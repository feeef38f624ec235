// Native functions callable from script.
#pragma once

#include "hostsdk/script/value.h"
#include "hostsdk/wstr.h"

extern HOSTSDK_API ValueMetaClass Primitive_class;

// A primitive is normally a static object of a plug-in module. Constructed while the script engine is
// initialised, it becomes a global of its name at once; otherwise init_HostScript defines it. Destroying it
// removes every global that refers to it, so an unloaded module leaves no dangling global.
class HOSTSDK_API Primitive : public Value {
 public:
  using Function = Value* (*)(Value** arg_list, int count);

  Primitive(const MCHAR* name, Function fn, short init_flags = 0);
  ~Primitive() override;

  const MCHAR* name() const { return name_.data(); }

  Value* apply(Value** arg_list, int count, CallContext* cc = nullptr) override;
  ValueMetaClass* tag() const override { return &Primitive_class; }
  std::wstring to_display_string() override;

  // Makes this primitive the global of its name now.
  virtual void define_as_global();

 private:
  WStr name_;
  Function fn_;
};
