// The engine's value classes: numbers, strings, Booleans, undefined, ok and arrays.
#pragma once

#include "hostsdk/script/value.h"
#include "hostsdk/wstr.h"

extern HOSTSDK_API ValueMetaClass Integer_class;
extern HOSTSDK_API ValueMetaClass IntegerPtr_class;
extern HOSTSDK_API ValueMetaClass Float_class;
extern HOSTSDK_API ValueMetaClass String_class;
extern HOSTSDK_API ValueMetaClass Boolean_class;
extern HOSTSDK_API ValueMetaClass Undefined_class;
extern HOSTSDK_API ValueMetaClass Ok_class;
extern HOSTSDK_API ValueMetaClass Array_class;

class HOSTSDK_API Integer : public Value {
 public:
  explicit Integer(int number) : value(number) {}

  // A small integer is one shared object that is never collected; any other is a new value.
  static Integer* intern(int number);

  ValueMetaClass* tag() const override { return &Integer_class; }
  int to_int() override { return value; }
  float to_float() override { return static_cast<float>(value); }
  BOOL to_bool() override { return value != 0; }
  INT_PTR to_intptr() override { return value; }
  HWND to_hwnd() override;
  std::wstring to_display_string() override;

  const int value;
};

// A pointer-sized integer (a handle or an address as script sees it).
class HOSTSDK_API IntegerPtr : public Value {
 public:
  explicit IntegerPtr(INT_PTR number) : value(number) {}

  static IntegerPtr* intern(INT_PTR number);

  ValueMetaClass* tag() const override { return &IntegerPtr_class; }
  // Throws ConversionError for a number outside the range of int.
  int to_int() override;
  float to_float() override { return static_cast<float>(value); }
  BOOL to_bool() override { return value != 0; }
  INT_PTR to_intptr() override { return value; }
  HWND to_hwnd() override;
  std::wstring to_display_string() override;

  const INT_PTR value;
};

class HOSTSDK_API Float : public Value {
 public:
  explicit Float(float number) : value(number) {}

  ValueMetaClass* tag() const override { return &Float_class; }
  // Truncates toward zero; throws ConversionError for a number outside the range of int.
  int to_int() override;
  float to_float() override { return value; }
  std::wstring to_display_string() override;

  const float value;
};

class HOSTSDK_API String : public Value {
 public:
  // Copies the text; null gives the empty string.
  explicit String(const MCHAR* text);

  ValueMetaClass* tag() const override { return &String_class; }
  const MCHAR* to_string() override { return text_.data(); }
  std::wstring to_display_string() override;

 private:
  WStr text_;
};

// true_value and false_value are the only Booleans; compare them by address.
class HOSTSDK_API Boolean : public Value {
 public:
  explicit Boolean(bool truth) : truth_(truth) {}

  ValueMetaClass* tag() const override { return &Boolean_class; }
  BOOL to_bool() override { return truth_; }
  int to_int() override { return truth_ ? 1 : 0; }
  std::wstring to_display_string() override;

 private:
  const bool truth_;
};

// The value of anything that has none; `&undefined` is the only one.
class HOSTSDK_API Undefined : public Value {
 public:
  ValueMetaClass* tag() const override { return &Undefined_class; }
  std::wstring to_display_string() override;
};

// The result of an operation that produces none; `&ok` is the only one.
class HOSTSDK_API Ok : public Value {
 public:
  ValueMetaClass* tag() const override { return &Ok_class; }
  std::wstring to_display_string() override;
};

extern HOSTSDK_API Boolean true_value;
extern HOSTSDK_API Boolean false_value;
extern HOSTSDK_API Undefined undefined;
extern HOSTSDK_API Ok ok;

// A script array: `size` elements at `data`. Its elements stay alive as long as the array does.
class HOSTSDK_API Array : public Value {
 public:
  explicit Array(int initial_capacity);
  ~Array() override;

  // Adds an element at the end (null is stored as undefined) and returns it.
  Value* append(Value* element);

  ValueMetaClass* tag() const override { return &Array_class; }
  void gc_trace() override;
  std::wstring to_display_string() override;

  int size = 0;
  Value** data = nullptr;

 private:
  void reserve(int capacity);

  int capacity_ = 0;
};
