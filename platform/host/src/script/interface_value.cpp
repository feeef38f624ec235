#include <hostsdk/script/interface_value.h>

#include <hostsdk/fp_interface_desc.h>

std::wstring FPInterfaceValue::to_display_string() {
  FPInterfaceDesc* desc = interface_ ? interface_->GetDesc() : nullptr;
  return std::wstring(L"<Interface:") + (desc ? desc->internal_name.data() : L"") + L">";
}
