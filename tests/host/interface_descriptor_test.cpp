// LoadDescriptor reads the declaration list: functions with their arguments, properties, the markers.
#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>

#include <string>
#include <vector>

namespace {

struct Argument {
  std::wstring name;
  StringResID description;
  ParamType2 type;
};

struct Function {
  FunctionID id;
  std::wstring name;
  StringResID description;
  ParamType2 result;
  int flags;
  std::vector<Argument> arguments;
};

struct Property {
  FunctionID getter;
  FunctionID setter;
  std::wstring name;
  StringResID description;
  ParamType2 type;
};

void expectFunctions(const FPInterfaceDesc& desc, const std::vector<Function>& expected) {
  ASSERT_EQ(desc.functions.length(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const FPFunctionDef& actual = *desc.functions[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actual.ID, expected[i].id);
    EXPECT_STREQ(actual.internal_name.data(), expected[i].name.c_str());
    EXPECT_EQ(actual.description, expected[i].description);
    EXPECT_EQ(actual.result_type, expected[i].result);
    EXPECT_EQ(actual.flags, expected[i].flags);
    ASSERT_EQ(actual.params.length(), expected[i].arguments.size());
    for (size_t k = 0; k < expected[i].arguments.size(); ++k) {
      EXPECT_STREQ(actual.params[k]->internal_name.data(), expected[i].arguments[k].name.c_str());
      EXPECT_EQ(actual.params[k]->description, expected[i].arguments[k].description);
      EXPECT_EQ(actual.params[k]->type, expected[i].arguments[k].type);
    }
  }
}

void expectProperties(const FPInterfaceDesc& desc, const std::vector<Property>& expected) {
  ASSERT_EQ(desc.props.length(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const FPPropDef& actual = *desc.props[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actual.getter_ID, expected[i].getter);
    EXPECT_EQ(actual.setter_ID, expected[i].setter);
    EXPECT_STREQ(actual.internal_name.data(), expected[i].name.c_str());
    EXPECT_EQ(actual.description, expected[i].description);
    EXPECT_EQ(actual.prop_type, expected[i].type);
  }
}

enum : FunctionID { Open = 0, Move = 7, Describe = 12, GetSize = 20, SetSize = 21, GetLabel = 22 };

class Declared : public FPStaticInterface {
 public:
  Declared() {
    // clang-format off
    LoadDescriptor(Interface_ID(0x11, 0x22), L"Declared", 3, nullptr, FP_CORE,
                   Open, L"Open", 4, TYPE_BOOL, 0, 1,
                     L"window", 5, TYPE_HWND,
                   Move, L"Move", 0, TYPE_VOID, 2, 3,
                     L"x", 0, TYPE_FLOAT,
                     L"y", 0, TYPE_FLOAT,
                     L"what", 6, TYPE_VALUE,
                   Describe, L"Describe", 0, TYPE_STRING, 0, 0,
                   fp_properties,
                     GetSize, SetSize, L"Size", 7, TYPE_INT,
                     GetLabel, -1, L"Label", 0, TYPE_STRING,
                   fp_end);
    // clang-format on
  }
};

TEST(InterfaceDescriptorTest, ReadsFunctionsArgumentsAndProperties) {
  Declared declared;
  EXPECT_EQ(declared.GetID(), Interface_ID(0x11, 0x22));
  EXPECT_STREQ(declared.internal_name.data(), L"Declared");
  EXPECT_EQ(declared.description, 3);
  EXPECT_EQ(declared.cd, nullptr);
  EXPECT_EQ(declared.flags, FP_CORE);
  EXPECT_EQ(declared.GetDesc(), &declared);
  EXPECT_EQ(declared.LifetimeControl(), FPInterface::noRelease);
  expectFunctions(
      declared,
      {{Open, L"Open", 4, TYPE_BOOL, 0, {{L"window", 5, TYPE_HWND}}},
       {Move, L"Move", 0, TYPE_VOID, 2, {{L"x", 0, TYPE_FLOAT}, {L"y", 0, TYPE_FLOAT}, {L"what", 6, TYPE_VALUE}}},
       {Describe, L"Describe", 0, TYPE_STRING, 0, {}}});
  expectProperties(declared,
                   {{GetSize, SetSize, L"Size", 7, TYPE_INT}, {GetLabel, FP_NO_FUNCTION, L"Label", 0, TYPE_STRING}});
}

TEST(InterfaceDescriptorTest, TheMarkersMayComeAtOnce) {
  FPInterfaceDesc empty(Interface_ID(1, 2), L"Empty", 0, nullptr, 0, fp_end);
  expectFunctions(empty, {});
  expectProperties(empty, {});

  FPInterfaceDesc onlyProperties(Interface_ID(1, 3), L"OnlyProperties", 0, nullptr, 0, fp_properties, 5, -1, L"Count",
                                 0, TYPE_INT, fp_end);
  expectFunctions(onlyProperties, {});
  expectProperties(onlyProperties, {{5, FP_NO_FUNCTION, L"Count", 0, TYPE_INT}});

  FPInterfaceDesc noProperties(Interface_ID(1, 4), L"NoProperties", 0, nullptr, 0, 9, L"Run", 0, TYPE_VOID, 0, 0,
                               fp_properties, fp_end);
  expectFunctions(noProperties, {{9, L"Run", 0, TYPE_VOID, 0, {}}});
  expectProperties(noProperties, {});
}

TEST(InterfaceDescriptorTest, LoadingAgainReplacesTheRecords) {
  Declared declared;
  declared.LoadDescriptor(Interface_ID(0x33, 0x44), L"Again", 0, nullptr, 0, 1, L"Only", 0, TYPE_INT, 0, 0, fp_end);
  EXPECT_EQ(declared.GetID(), Interface_ID(0x33, 0x44));
  EXPECT_STREQ(declared.internal_name.data(), L"Again");
  EXPECT_EQ(declared.flags, 0);
  expectFunctions(declared, {{1, L"Only", 0, TYPE_INT, 0, {}}});
  expectProperties(declared, {});
}

TEST(InterfaceDescriptorTest, FindsFunctionsAndPropertiesByNameIgnoringCase) {
  const Declared declared;
  ASSERT_NE(declared.findFunction(L"move"), nullptr);
  EXPECT_EQ(declared.findFunction(L"MOVE")->ID, Move);
  EXPECT_EQ(declared.findFunction(L"Size"), nullptr);
  EXPECT_EQ(declared.findFunction(L"Mov"), nullptr);
  EXPECT_EQ(declared.findFunction(nullptr), nullptr);
  ASSERT_NE(declared.findProperty(L"label"), nullptr);
  EXPECT_EQ(declared.findProperty(L"LABEL")->getter_ID, GetLabel);
  EXPECT_EQ(declared.findProperty(L"Open"), nullptr);
}

TEST(InterfaceIdTest, ComparesBothParts) {
  EXPECT_EQ(Interface_ID(1, 2), Interface_ID(1, 2));
  EXPECT_NE(Interface_ID(1, 2), Interface_ID(2, 1));
  EXPECT_NE(Interface_ID(1, 2), Interface_ID(1, 3));
  EXPECT_EQ(Interface_ID(), Interface_ID(0, 0));
  EXPECT_EQ(Interface_ID(0xFFFFFFFF, 7).PartA(), 0xFFFFFFFFu);
  EXPECT_EQ(Interface_ID(0xFFFFFFFF, 7).PartB(), 7u);
}

}  // namespace
