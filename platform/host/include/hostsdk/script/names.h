// Interned names: one object per name, compared by address.
#pragma once

#include "hostsdk/script/value.h"
#include "hostsdk/wstr.h"

extern HOSTSDK_API ValueMetaClass Name_class;

// Names are case-insensitive (ASCII letters fold): intern(L"Foo") == intern(L"foo"), and the name keeps
// the spelling it was first interned with. Names are never collected.
class HOSTSDK_API Name : public Value {
 public:
  static Name* intern(const MCHAR* text);

  ValueMetaClass* tag() const override { return &Name_class; }
  const MCHAR* to_string() override { return text_.data(); }
  std::wstring to_display_string() override;

 private:
  friend class NameTable;
  explicit Name(const MCHAR* text) : text_(text) {}

  WStr text_;
};
