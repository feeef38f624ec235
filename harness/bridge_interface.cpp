#include "bridge_interface.h"

#include <hostctl/script_globals.h>

#include <cwctype>
#include <stdexcept>
#include <string_view>

#include "text.h"

namespace {

struct ValueResult {
  std::wstring_view function;
  HandleMeaning meaning;
};

constexpr ValueResult valueResults[] = {
    {L"FontQtHandles", HandleMeaning::windows},
    {L"CapturePose", HandleMeaning::poseCapture},
};

bool sameName(const wchar_t* a, const std::wstring& b) {
  size_t index = 0;
  for (; a[index] && index < b.size(); ++index) {
    if (std::towlower(a[index]) != std::towlower(b[index])) return false;
  }
  return !a[index] && index == b.size();
}

template <class Definition>
const Definition& requireMember(const Step& step, const HostSDK::Array<Definition*>& members, const char* what,
                                const std::string& name) {
  const std::wstring wide = fromUtf8(name);
  for (size_t i = 0; i < members.length(); ++i) {
    if (sameName(members[i]->internal_name.data(), wide)) return *members[i];
  }
  throw ScenarioError(step, std::string("the bridge has no ") + what + " " + name);
}

HandleMeaning meaningOfType(ParamType2 type) { return type == TYPE_HWND ? HandleMeaning::windows : HandleMeaning::none; }

}  // namespace

FPInterface* bridgeInterface() {
  Value* global = hostctl::readGlobal(L"VLXRNativeBridge");
  if (!global || !global->is_kind_of(&FPInterfaceValue_class)) {
    throw std::runtime_error("the script global VLXRNativeBridge is not an interface");
  }
  return static_cast<FPInterfaceValue*>(global)->interface();
}

const FPFunctionDef& requireFunction(FPInterface* bridge, const Step& step, const std::string& name) {
  return requireMember(step, bridge->GetDesc()->functions, "function", name);
}

const FPPropDef& requireProperty(FPInterface* bridge, const Step& step, const std::string& name) {
  return requireMember(step, bridge->GetDesc()->props, "property", name);
}

HandleMeaning resultMeaning(const FPFunctionDef& function) {
  if (function.result_type != TYPE_VALUE) return meaningOfType(function.result_type);
  for (const ValueResult& result : valueResults) {
    if (result.function == function.internal_name.data()) return result.meaning;
  }
  return HandleMeaning::unknown;
}

HandleMeaning propertyMeaning(const FPPropDef& property) {
  return property.prop_type == TYPE_VALUE ? HandleMeaning::unknown : meaningOfType(property.prop_type);
}
