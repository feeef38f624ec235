#include <hostsdk/class_desc.h>
#include <hostsdk/param_block.h>

#include <algorithm>
#include <cstdarg>
#include <stdexcept>

#include "construction_journal.h"

namespace {

bool isParameterType(ParamType2 type) {
  return type == TYPE_FLOAT || type == TYPE_INT || type == TYPE_STRING || type == TYPE_MATRIX3 || type == TYPE_INODE;
}

void readDefault(ParamDef& def, va_list& list) {
  switch (def.type) {
    case TYPE_FLOAT:
      def.defaultFloat = static_cast<float>(va_arg(list, double));
      return;
    case TYPE_INT:
      def.defaultInt = va_arg(list, int);
      return;
    case TYPE_STRING:
      def.defaultString = va_arg(list, const MCHAR*);
      return;
    default:
      throw std::invalid_argument("a parameter of this type takes no declared default");
  }
}

// One parameter entry, its id already read.
ParamDef readParameter(ParamID id, va_list& list) {
  ParamDef def;
  def.ID = id;
  def.int_name = va_arg(list, const MCHAR*);
  def.type = va_arg(list, int);
  def.flags = va_arg(list, int);
  def.local_name = va_arg(list, int);
  if (!isParameterType(def.type)) throw std::invalid_argument("a parameter block cannot hold this type");
  for (int marker = va_arg(list, int); marker != p_end; marker = va_arg(list, int)) {
    if (marker != p_default) throw std::invalid_argument("unknown marker in a parameter declaration");
    readDefault(def, list);
  }
  return def;
}

}  // namespace

ParamBlockDesc2::ParamBlockDesc2(BlockID blockId, const MCHAR* internalName, StringResID localName,
                                 ClassDesc2* classDesc, int blockFlags, ...)
    : ID(blockId), int_name(internalName), local_name(localName), cd(classDesc), flags(blockFlags) {
  va_list list;
  va_start(list, blockFlags);
  try {
    if (flags & P_AUTO_CONSTRUCT) ref_no = va_arg(list, int);
    for (int entry = va_arg(list, int); entry != p_end; entry = va_arg(list, int)) {
      paramdefs.push_back(readParameter(static_cast<ParamID>(entry), list));
    }
  } catch (...) {
    va_end(list);
    throw;
  }
  va_end(list);
  constructionjournal::record(std::wstring(L"ParamBlockDesc2 ") + int_name.data());
  if (cd) cd->AddParamBlockDesc(this);
}

ParamBlockDesc2::~ParamBlockDesc2() {
  if (cd) cd->RemoveParamBlockDesc(this);
}

int ParamBlockDesc2::IDtoIndex(ParamID paramId) const {
  const auto found =
      std::find_if(paramdefs.begin(), paramdefs.end(), [paramId](const ParamDef& def) { return def.ID == paramId; });
  return found == paramdefs.end() ? -1 : static_cast<int>(found - paramdefs.begin());
}

const ParamDef* ParamBlockDesc2::GetParamDef(ParamID paramId) const {
  const int index = IDtoIndex(paramId);
  return index < 0 ? nullptr : &paramdefs[static_cast<size_t>(index)];
}
