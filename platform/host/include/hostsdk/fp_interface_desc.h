// Descriptors of published interfaces: identity, functions with their arguments, and properties.
#pragma once

#include "hostsdk/fp_interface.h"
#include "hostsdk/wstr.h"

class ClassDesc;

struct HOSTSDK_API FPParamDef : public HostHeapOperators {
  WStr internal_name;
  StringResID description = 0;
  ParamType2 type = TYPE_VOID;
};

// A published function; it owns its argument records.
struct HOSTSDK_API FPFunctionDef : public HostHeapOperators {
  FPFunctionDef() = default;
  FPFunctionDef(const FPFunctionDef&) = delete;
  FPFunctionDef& operator=(const FPFunctionDef&) = delete;
  ~FPFunctionDef();

  FunctionID ID = FP_NO_FUNCTION;
  WStr internal_name;
  StringResID description = 0;
  ParamType2 result_type = TYPE_VOID;
  int flags = 0;
  HostSDK::Array<FPParamDef*> params;
};

// A published property: a getter and, unless it is read-only (FP_NO_FUNCTION), a setter.
struct HOSTSDK_API FPPropDef : public HostHeapOperators {
  FunctionID getter_ID = FP_NO_FUNCTION;
  FunctionID setter_ID = FP_NO_FUNCTION;
  WStr internal_name;
  StringResID description = 0;
  ParamType2 prop_type = TYPE_VOID;
};

// The descriptor of an interface, which is also the interface itself. It owns its records.
class HOSTSDK_API FPInterfaceDesc : public FPInterface {
 public:
  FPInterfaceDesc();
  // As LoadDescriptor.
  FPInterfaceDesc(Interface_ID id, const MCHAR* name, StringResID descr, ClassDesc* cd, ULONG flag, ...);
  FPInterfaceDesc(const FPInterfaceDesc&) = delete;
  FPInterfaceDesc& operator=(const FPInterfaceDesc&) = delete;
  ~FPInterfaceDesc() override;

  // Sets the identity and replaces the records by the declaration list that follows `flag`: function
  // entries (int id, const MCHAR* name, int description, int result type, int flags, int argument count,
  // then per argument const MCHAR* name, int description, int type); optionally fp_properties and
  // property entries (int getter id, int setter id or -1, const MCHAR* name, int description, int type);
  // then fp_end.
  void LoadDescriptor(Interface_ID id, const MCHAR* name, StringResID descr, ClassDesc* cd, ULONG flag, ...);

  FPInterfaceDesc* GetDesc() override { return this; }
  Interface_ID GetID() const { return ID; }

  // The function or property of that name (case-insensitive), or null.
  const FPFunctionDef* findFunction(const MCHAR* name) const;
  const FPPropDef* findProperty(const MCHAR* name) const;

  Interface_ID ID;
  WStr internal_name;
  StringResID description = 0;
  ClassDesc* cd = nullptr;
  USHORT flags = 0;
  HostSDK::Array<FPFunctionDef*> functions;
  HostSDK::Array<FPPropDef*> props;

 private:
  void load(Interface_ID id, const MCHAR* name, StringResID descr, ClassDesc* classDesc, ULONG flag, va_list list);
  void clearRecords();
};

// An interface that lives as long as its module: the host never releases or deletes it.
class HOSTSDK_API FPStaticInterface : public FPInterfaceDesc {};
