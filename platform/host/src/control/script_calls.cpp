#include "hostctl/script_calls.h"

#include <span>
#include <string>
#include <utility>

namespace {

[[noreturn]] void raise(const std::wstring& message) { throw RuntimeError(message.c_str()); }

FPInterfaceDesc& descriptorOf(FPInterface* fpi) {
  FPInterfaceDesc* desc = fpi ? fpi->GetDesc() : nullptr;
  if (!desc) raise(L"No interface to call");
  return *desc;
}

// "Interface.member", as error messages name what was called.
std::wstring memberName(const FPInterfaceDesc& desc, const MCHAR* name) {
  return std::wstring(desc.internal_name.data()) + L"." + (name ? name : L"");
}

// The argument that script passes for `value` where the declaration says `type`.
FPValue argumentFor(ParamType2 type, Value* value) {
  if (!value) value = &undefined;
  FPValue argument;
  switch (type) {
    case TYPE_INT:
      argument.Load(TYPE_INT, value->to_int());
      break;
    case TYPE_BOOL:
      argument.Load(TYPE_BOOL, value->to_bool() ? 1 : 0);
      break;
    case TYPE_FLOAT:
      argument.Load(TYPE_FLOAT, static_cast<double>(value->to_float()));
      break;
    case TYPE_STRING:
      argument.Load(TYPE_STRING, value->to_string());
      break;
    case TYPE_HWND:
      argument.Load(TYPE_HWND, value->to_hwnd());
      break;
    case TYPE_VALUE:
      argument.Load(TYPE_VALUE, value);
      break;
    default:
      raise(L"Cannot pass a script value as type code " + std::to_wstring(type));
  }
  return argument;
}

// The script value of a result, by the type it was loaded with.
Value* resultValue(const FPValue& result) {
  switch (result.type) {
    case TYPE_INT:
      return Integer::intern(result.i);
    case TYPE_BOOL:
      return result.i ? &true_value : &false_value;
    case TYPE_FLOAT:
      return new Float(result.f);
    case TYPE_STRING:
      return new String(result.s);
    case TYPE_HWND:
      return IntegerPtr::intern(reinterpret_cast<INT_PTR>(result.hwnd));
    case TYPE_VALUE:
      return result.v ? result.v : &undefined;
    case TYPE_VOID:
      return &ok;
    default:
      raise(L"Cannot convert a result of type code " + std::to_wstring(result.type) + L" to a script value");
  }
}

Value* invokeFromScript(FPInterface* fpi, FunctionID id, FPParams& params, const std::wstring& what);

// The call of a function found in the descriptor, with its arguments converted and rooted.
Value* callDeclared(FPInterface* fpi, const FPFunctionDef& function, const std::wstring& called,
                    std::span<Value* const> args) {
  ScopedValueLocals roots(static_cast<int>(args.size()));
  FPParams params;
  for (size_t index = 0; index < args.size(); ++index) {
    roots[static_cast<int>(index)] = args[index];
    const ParamType2 type = index < function.params.length() ? function.params[index]->type : TYPE_VALUE;
    params.params.append(argumentFor(type, args[index]));
  }
  return invokeFromScript(fpi, function.ID, params, L"Call of " + called);
}

Value* invokeFromScript(FPInterface* fpi, FunctionID id, FPParams& params, const std::wstring& what) {
  FPValue result;
  const FPStatus status = fpi->Invoke(id, 0, result, &params);
  if (status != FPS_OK) raise(what + L" failed with status " + std::to_wstring(status));
  return resultValue(result);
}

}  // namespace

namespace hostctl {

Value* callFunction(FPInterface* fpi, const MCHAR* name, std::initializer_list<Value*> args) {
  FPInterfaceDesc& desc = descriptorOf(fpi);
  const FPFunctionDef* function = desc.findFunction(name);
  const std::wstring called = memberName(desc, name);
  if (!function) raise(L"No function named " + called);
  return callDeclared(fpi, *function, called, std::span<Value* const>(args.begin(), args.size()));
}

Value* callFromScript(FPInterface* fpi, const MCHAR* name, const std::vector<Value*>& args) {
  FPInterfaceDesc& desc = descriptorOf(fpi);
  const FPFunctionDef* function = desc.findFunction(name);
  const std::wstring called = memberName(desc, name);
  if (!function) raise(L"No function named " + called);
  const auto wanted = static_cast<int>(function->params.length());
  if (static_cast<int>(args.size()) != wanted) {
    throw ArgCountError(memberName(desc, function->internal_name.data()).c_str(), wanted, static_cast<int>(args.size()));
  }
  return callDeclared(fpi, *function, called, args);
}

Value* getProperty(FPInterface* fpi, const MCHAR* name) {
  FPInterfaceDesc& desc = descriptorOf(fpi);
  const FPPropDef* property = desc.findProperty(name);
  const std::wstring read = memberName(desc, name);
  if (!property) raise(L"No property named " + read);
  FPParams noArguments;
  return invokeFromScript(fpi, property->getter_ID, noArguments, L"Reading " + read);
}

void setProperty(FPInterface* fpi, const MCHAR* name, Value* value) {
  FPInterfaceDesc& desc = descriptorOf(fpi);
  const FPPropDef* property = desc.findProperty(name);
  const std::wstring written = memberName(desc, name);
  if (!property) raise(L"No property named " + written);
  if (property->setter_ID == FP_NO_FUNCTION) raise(L"Property " + written + L" is read-only");

  ScopedValueLocals roots(1);
  roots[0] = value;
  FPParams params;
  params.params.append(argumentFor(property->prop_type, value));
  invokeFromScript(fpi, property->setter_ID, params, L"Setting " + written);
}

FPStatus invokeById(FPInterface* fpi, FunctionID id, FPValue& result, std::vector<FPValue> args) {
  if (!fpi) raise(L"No interface to call");
  ScopedValueLocals roots(static_cast<int>(args.size()));
  FPParams params;
  for (size_t index = 0; index < args.size(); ++index) {
    if (args[index].type == TYPE_VALUE) roots[static_cast<int>(index)] = args[index].v;
    params.params.append(std::move(args[index]));
  }
  return fpi->Invoke(id, 0, result, &params);
}

}  // namespace hostctl
