#include "interface_listing.h"

#include <cstdio>
#include <string>

#include "json_text.h"
#include "text.h"

namespace {

std::string hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lx", value);
  return text;
}

// Two hexadecimal parts of an identifier, as a JSON array.
std::string hexPair(unsigned long a, unsigned long b) {
  std::string pair(1, '[');
  pair.append(jsonString(hex(a))).append(1, ',').append(jsonString(hex(b))).append(1, ']');
  return pair;
}

}  // namespace

const char* typeName(ParamType2 type) {
  switch (type) {
    case TYPE_FLOAT: return "float";
    case TYPE_INT: return "integer";
    case TYPE_BOOL: return "boolean";
    case TYPE_STRING: return "string";
    case TYPE_INODE: return "node";
    case TYPE_MATRIX3: return "matrix3";
    case TYPE_VOID: return "void";
    case TYPE_VALUE: return "value";
    case TYPE_HWND: return "HWND";
    default: return "unknown";
  }
}

void printClassDesc(std::ostream& out, int index, ClassDesc& desc) {
  out << "  class " << index << ": \"" << toUtf8(desc.ClassName()) << "\" (script name "
      << toUtf8(desc.InternalName()) << ")\n"
      << "    class id (" << hex(desc.ClassID().PartA()) << ", " << hex(desc.ClassID().PartB())
      << "), super class " << hex(desc.SuperClassID()) << ", " << (desc.IsPublic() ? "public" : "private")
      << ", category \"" << toUtf8(desc.Category()) << "\"\n";
}

void printInterface(std::ostream& out, FPInterfaceDesc& desc) {
  const Interface_ID id = desc.GetID();
  out << "Interface: " << toUtf8(desc.internal_name.data()) << " (" << hex(id.PartA()) << ", "
      << hex(id.PartB()) << ")\n";
  out << "  Properties:\n";
  for (size_t i = 0; i < desc.props.length(); ++i) {
    const FPPropDef& property = *desc.props[i];
    out << "    ." << toUtf8(property.internal_name.data()) << " : " << typeName(property.prop_type) << " : "
        << (property.setter_ID == FP_NO_FUNCTION ? "Read" : "Read|Write") << "  (getter "
        << property.getter_ID;
    if (property.setter_ID != FP_NO_FUNCTION) out << ", setter " << property.setter_ID;
    out << ")\n";
  }
  out << "  Methods:\n";
  for (size_t i = 0; i < desc.functions.length(); ++i) {
    const FPFunctionDef& function = *desc.functions[i];
    out << "    " << function.ID << ": <" << typeName(function.result_type) << ">"
        << toUtf8(function.internal_name.data());
    for (size_t k = 0; k < function.params.length(); ++k) {
      const FPParamDef& parameter = *function.params[k];
      out << " " << toUtf8(parameter.internal_name.data()) << ":<" << typeName(parameter.type) << ">";
    }
    out << "\n";
  }
}

void printClassDescJson(std::ostream& out, int index, ClassDesc& desc) {
  out << JsonObject()
             .add("kind", "class")
             .add("index", index)
             .add("name", toUtf8(desc.ClassName()))
             .add("scriptName", toUtf8(desc.InternalName()))
             .addJson("classId", hexPair(desc.ClassID().PartA(), desc.ClassID().PartB()))
             .add("superClass", hex(desc.SuperClassID()))
             .add("public", desc.IsPublic() != 0)
             .add("category", toUtf8(desc.Category()))
      << "\n";
}

void printInterfaceJson(std::ostream& out, FPInterfaceDesc& desc) {
  const Interface_ID id = desc.GetID();
  out << JsonObject()
             .add("kind", "interface")
             .add("name", toUtf8(desc.internal_name.data()))
             .addJson("id", hexPair(id.PartA(), id.PartB()))
      << "\n";
  for (size_t i = 0; i < desc.props.length(); ++i) {
    const FPPropDef& property = *desc.props[i];
    JsonObject object;
    object.add("kind", "property")
        .add("name", toUtf8(property.internal_name.data()))
        .add("type", typeName(property.prop_type))
        .add("getter", static_cast<int>(property.getter_ID));
    if (property.setter_ID != FP_NO_FUNCTION) object.add("setter", static_cast<int>(property.setter_ID));
    out << object << "\n";
  }
  for (size_t i = 0; i < desc.functions.length(); ++i) {
    const FPFunctionDef& function = *desc.functions[i];
    std::string arguments = "[";
    for (size_t k = 0; k < function.params.length(); ++k) {
      const FPParamDef& parameter = *function.params[k];
      if (k > 0) arguments += ",";
      arguments += JsonObject().add("name", toUtf8(parameter.internal_name.data())).add("type", typeName(parameter.type)).text();
    }
    out << JsonObject()
               .add("kind", "function")
               .add("id", static_cast<int>(function.ID))
               .add("name", toUtf8(function.internal_name.data()))
               .add("result", typeName(function.result_type))
               .addJson("arguments", arguments + "]")
        << "\n";
  }
}
