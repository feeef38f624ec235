#include <hostsdk/fp_interface_desc.h>

#include <hostsdk/param_types.h>

#include <memory>

#include "case_folding.h"

namespace {

// The caller's declaration list, copied so that the readers below can advance it through a reference.
struct DeclarationList {
  explicit DeclarationList(va_list source) { va_copy(list, source); }
  DeclarationList(const DeclarationList&) = delete;
  DeclarationList& operator=(const DeclarationList&) = delete;
  ~DeclarationList() { va_end(list); }

  va_list list;
};

// Reads one function entry after its id: name, description, result type, flags, then the arguments.
std::unique_ptr<FPFunctionDef> readFunction(int id, va_list& list) {
  auto function = std::make_unique<FPFunctionDef>();
  function->ID = static_cast<FunctionID>(id);
  function->internal_name = va_arg(list, const MCHAR*);
  function->description = va_arg(list, int);
  function->result_type = va_arg(list, int);
  function->flags = va_arg(list, int);
  const int argumentCount = va_arg(list, int);
  for (int index = 0; index < argumentCount; ++index) {
    auto parameter = std::make_unique<FPParamDef>();
    parameter->internal_name = va_arg(list, const MCHAR*);
    parameter->description = va_arg(list, int);
    parameter->type = va_arg(list, int);
    function->params.append(parameter.get());
    parameter.release();
  }
  return function;
}

// Reads one property entry after its getter id: setter id, name, description, type.
std::unique_ptr<FPPropDef> readProperty(int getterId, va_list& list) {
  auto property = std::make_unique<FPPropDef>();
  property->getter_ID = static_cast<FunctionID>(getterId);
  property->setter_ID = static_cast<FunctionID>(va_arg(list, int));
  property->internal_name = va_arg(list, const MCHAR*);
  property->description = va_arg(list, int);
  property->prop_type = va_arg(list, int);
  return property;
}

template <class Record>
void deleteAll(HostSDK::Array<Record*>& records) {
  for (size_t index = 0; index < records.length(); ++index) delete records[index];
  records.removeAll();
}

template <class Record>
const Record* findByName(const HostSDK::Array<Record*>& records, const MCHAR* name) {
  for (size_t index = 0; index < records.length(); ++index) {
    if (sameNameIgnoringCase(records[index]->internal_name.data(), name)) return records[index];
  }
  return nullptr;
}

}  // namespace

FPFunctionDef::~FPFunctionDef() { deleteAll(params); }

FPInterfaceDesc::FPInterfaceDesc() = default;

FPInterfaceDesc::FPInterfaceDesc(Interface_ID id, const MCHAR* name, StringResID descr, ClassDesc* classDesc,
                                 ULONG flag, ...) {
  va_list list;
  va_start(list, flag);
  try {
    load(id, name, descr, classDesc, flag, list);
  } catch (...) {
    va_end(list);
    clearRecords();
    throw;
  }
  va_end(list);
}

FPInterfaceDesc::~FPInterfaceDesc() { clearRecords(); }

void FPInterfaceDesc::LoadDescriptor(Interface_ID id, const MCHAR* name, StringResID descr, ClassDesc* classDesc,
                                     ULONG flag, ...) {
  va_list list;
  va_start(list, flag);
  try {
    load(id, name, descr, classDesc, flag, list);
  } catch (...) {
    va_end(list);
    throw;
  }
  va_end(list);
}

const FPFunctionDef* FPInterfaceDesc::findFunction(const MCHAR* name) const { return findByName(functions, name); }

const FPPropDef* FPInterfaceDesc::findProperty(const MCHAR* name) const { return findByName(props, name); }

// A descriptor loaded twice describes the second list only. The records are appended as they are read;
// when an allocation fails part way, the records read so far stay and are freed with the descriptor.
void FPInterfaceDesc::load(Interface_ID id, const MCHAR* name, StringResID descr, ClassDesc* classDesc, ULONG flag,
                           va_list list) {
  clearRecords();
  ID = id;
  internal_name = name;
  description = descr;
  cd = classDesc;
  flags = static_cast<USHORT>(flag);

  DeclarationList declarations(list);
  bool readingProperties = false;
  for (int entry = va_arg(declarations.list, int); entry != fp_end; entry = va_arg(declarations.list, int)) {
    if (entry == fp_properties) {
      readingProperties = true;
    } else if (readingProperties) {
      std::unique_ptr<FPPropDef> property = readProperty(entry, declarations.list);
      props.append(property.get());
      property.release();
    } else {
      std::unique_ptr<FPFunctionDef> function = readFunction(entry, declarations.list);
      functions.append(function.get());
      function.release();
    }
  }
}

void FPInterfaceDesc::clearRecords() {
  deleteAll(functions);
  deleteAll(props);
}
