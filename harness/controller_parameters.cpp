#include "controller_parameters.h"

#include <cstdio>

#include "named_objects.h"
#include "step_words.h"
#include "text.h"

namespace {

IParamBlock2& mainBlock(const Step& step, Control& controller) {
  IParamBlock2* block = controller.GetParamBlock(0);
  if (!block) throw ScenarioError(step, "the controller has no parameter block");
  return *block;
}

const ParamDef& definition(const Step& step, IParamBlock2& block, const std::string& name) {
  for (const ParamDef& def : block.GetDesc()->paramdefs) {
    if (toUtf8(def.int_name.data()) == name) return def;
  }
  throw ScenarioError(step, "the controller has no parameter " + name);
}

// How the transcript shows a node parameter; built by appending (GCC 12 misreads "$" + a temporary).
std::string nodeText(INode* node) {
  std::string text = "$";
  text += toUtf8(node->GetName());
  return text;
}

std::string quoted(const std::string& text) {
  std::string shown = "\"";
  shown += text;
  shown += '"';
  return shown;
}

std::string matrixText(const Matrix3& m) {
  std::string text = "(matrix3";
  for (int row = 0; row < 4; ++row) {
    const Point3 p = m.GetRow(row);
    char part[96];
    std::snprintf(part, sizeof part, " [%g,%g,%g]", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    text += part;
  }
  return text + ")";
}

// The value a word stands for, as the transcript shows a parameter of that type.
std::string wordValue(const Step& step, const ParamDef& def, const Word& word, const NamedObjects& names) {
  switch (def.type) {
    case TYPE_FLOAT: {
      char text[32];
      std::snprintf(text, sizeof text, "%g", static_cast<double>(numberWord(step, word, "a number")));
      return text;
    }
    case TYPE_INT: return std::to_string(integerWord(step, word, "an integer"));
    case TYPE_STRING: return quoted(word.text);
    case TYPE_INODE:
      if (word.text == "none") return "none";
      if (word.text.rfind("node:", 0) != 0) throw ScenarioError(step, "expected node:NAME or none, found " + word.source);
      return nodeText(names.node(step, word.text.substr(5)));
    default: throw ScenarioError(step, "the parameter " + toUtf8(def.int_name.data()) + " cannot be compared");
  }
}

}  // namespace

void writeParameter(const Step& step, Control& controller, const std::string& name, const Word& value,
                    const NamedObjects& names, const Matrix3* argument) {
  IParamBlock2& block = mainBlock(step, controller);
  const ParamDef& def = definition(step, block, name);
  BOOL written = FALSE;
  switch (def.type) {
    case TYPE_FLOAT: written = block.SetValue(def.ID, 0, numberWord(step, value, "a number")); break;
    case TYPE_INT: written = block.SetValue(def.ID, 0, integerWord(step, value, "an integer")); break;
    case TYPE_STRING: written = block.SetValue(def.ID, 0, fromUtf8(value.text).c_str()); break;
    case TYPE_INODE:
      written = block.SetValue(def.ID, 0, value.text == "none" ? nullptr : names.node(step, value.text.substr(5)));
      break;
    default:
      written = block.SetValue(def.ID, 0, argument && value.text == "argument" ? *argument : matrixWord(step, value));
  }
  if (!written) throw ScenarioError(step, "the parameter " + name + " was not written");
}

std::string parameterValue(const Step& step, Control& controller, const std::string& name) {
  IParamBlock2& block = mainBlock(step, controller);
  const ParamDef& def = definition(step, block, name);
  Interval valid = FOREVER;
  switch (def.type) {
    case TYPE_FLOAT: {
      float number = 0;
      block.GetValue(def.ID, 0, number, valid);
      char text[32];
      std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
      return text;
    }
    case TYPE_INT: {
      int number = 0;
      block.GetValue(def.ID, 0, number, valid);
      return std::to_string(number);
    }
    case TYPE_STRING: {
      const MCHAR* text = nullptr;
      block.GetValue(def.ID, 0, text, valid);
      return quoted(toUtf8(text));
    }
    case TYPE_INODE: {
      INode* node = nullptr;
      block.GetValue(def.ID, 0, node, valid);
      return node ? nodeText(node) : "none";
    }
    default: {
      Matrix3 matrix(1);
      block.GetValue(def.ID, 0, matrix, valid);
      return matrixText(matrix);
    }
  }
}

bool parameterEquals(const Step& step, Control& controller, const std::string& name, const Word& value,
                     const NamedObjects& names) {
  IParamBlock2& block = mainBlock(step, controller);
  const ParamDef& def = definition(step, block, name);
  if (def.type == TYPE_MATRIX3) {
    Matrix3 matrix(1);
    Interval valid = FOREVER;
    block.GetValue(def.ID, 0, matrix, valid);
    return matricesNear(matrix, matrixWord(step, value));
  }
  return parameterValue(step, controller, name) == wordValue(step, def, value, names);
}
