#include <hostsdk/script/globals.h>

#include <hostsdk/script/errors.h>
#include <hostsdk/script/values.h>

#include <string>

std::wstring GlobalThunk::to_display_string() { return std::wstring(L"<global ") + name_->to_string() + L">"; }

PlainGlobalThunk::PlainGlobalThunk(Name* name, Value* value) : GlobalThunk(name), value_(value ? value : &undefined) {}

void PlainGlobalThunk::assign(Value* value) { value_ = value ? value : &undefined; }

void PlainGlobalThunk::gc_trace() {
  GlobalThunk::gc_trace();
  gc_mark(value_);
}

SystemGlobalThunk::SystemGlobalThunk(Name* name, Getter getter, Setter setter)
    : GlobalThunk(name), getter_(getter), setter_(setter) {}

void SystemGlobalThunk::redefine(Getter getter, Setter setter) {
  getter_ = getter;
  setter_ = setter;
}

Value* SystemGlobalThunk::eval() {
  Value* value = getter_();
  return value ? value : &undefined;
}

void SystemGlobalThunk::assign(Value* value) {
  if (!setter_) {
    const std::wstring message = std::wstring(L"Cannot assign to read-only system global: ") + name()->to_string();
    throw RuntimeError(message.c_str());
  }
  setter_(value);
}
