// Script values: the base of everything the script engine computes with.
#pragma once

#include <string>

#include "hostsdk/script/collectable.h"
#include "hostsdk/types.h"

// The evaluation context of a call from script; defined by the engine's evaluator.
class CallContext;
class Control;
class INode;
class Matrix3;

// The script class of a value. One static object per class; compared by address.
class HOSTSDK_API ValueMetaClass {
 public:
  constexpr explicit ValueMetaClass(const MCHAR* name) : name_(name) {}
  ValueMetaClass(const ValueMetaClass&) = delete;
  ValueMetaClass& operator=(const ValueMetaClass&) = delete;

  const MCHAR* name() const { return name_; }

 private:
  const MCHAR* name_;
};

class HOSTSDK_API Value : public Collectable {
 public:
  ~Value() override;

  virtual ValueMetaClass* tag() const = 0;
  bool is_kind_of(ValueMetaClass* c) const { return tag() == c; }

  // The value the expression stands for: the value itself, or the current value of a global.
  virtual Value* eval();

  // Calls the value with arguments. A value that cannot be called throws TypeError.
  virtual Value* apply(Value** arg_list, int count, CallContext* cc = nullptr);

  // Conversions to native types; a value that does not convert throws ConversionError.
  virtual int to_int();
  virtual float to_float();
  virtual BOOL to_bool();
  virtual const MCHAR* to_string();
  virtual INT_PTR to_intptr();
  virtual HWND to_hwnd();
  virtual Matrix3 to_matrix3();
  virtual INode* to_node();
  virtual Control* to_controller();

  // The value as the script console prints it.
  virtual std::wstring to_display_string();

 protected:
  Value() = default;
};
