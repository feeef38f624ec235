// Script values: conversions by kind, their error texts, display, interned names and integers.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include <optional>
#include <string>

#include "host_fixture.h"

namespace {

using ValuesTest = HostTest;

// Each case makes its value when it runs, so no value is held across another allocation.
struct Case {
  const char* label;
  Value* (*make)();
};

Value* five() { return Integer::intern(5); }
Value* zero() { return Integer::intern(0); }
Value* wide() { return IntegerPtr::intern(INT_PTR{0x100000000}); }
Value* pointer() { return IntegerPtr::intern(-42); }
Value* decimal() { return new Float(2.75f); }
Value* negativeDecimal() { return new Float(-2.75f); }
Value* huge() { return new Float(3e9f); }
Value* text() { return new String(L"abc"); }
Value* name() { return Name::intern(L"Pose"); }
Value* yes() { return &true_value; }
Value* no() { return &false_value; }
Value* nothing() { return &undefined; }
Value* done() { return &ok; }
Value* list() { return new Array(0); }

template <class Result>
struct Expected {
  Case value;
  std::optional<Result> result;  // none: the conversion fails
};

template <class Result, class Convert>
void expectConversions(const std::initializer_list<Expected<Result>>& cases, Convert convert) {
  for (const Expected<Result>& c : cases) {
    SCOPED_TRACE(c.value.label);
    Value* value = c.value.make();
    if (c.result) {
      EXPECT_EQ(convert(value), *c.result);
    } else {
      EXPECT_THROW(convert(value), ConversionError);
    }
  }
}

TEST_F(ValuesTest, ToIntConvertsNumbersInRangeAndBooleans) {
  expectConversions<int>({{{"5", five}, 5},
                          {{"IntegerPtr -42", pointer}, -42},
                          {{"IntegerPtr 2^32", wide}, std::nullopt},
                          {{"2.75", decimal}, 2},
                          {{"-2.75", negativeDecimal}, -2},
                          {{"3e9", huge}, std::nullopt},
                          {{"true", yes}, 1},
                          {{"false", no}, 0},
                          {{"string", text}, std::nullopt},
                          {{"name", name}, std::nullopt},
                          {{"undefined", nothing}, std::nullopt},
                          {{"ok", done}, std::nullopt},
                          {{"array", list}, std::nullopt}},
                         [](Value* value) { return value->to_int(); });
}

TEST_F(ValuesTest, ToBoolConvertsBooleansAndIntegers) {
  expectConversions<BOOL>({{{"true", yes}, TRUE},
                           {{"false", no}, FALSE},
                           {{"5", five}, TRUE},
                           {{"0", zero}, FALSE},
                           {{"IntegerPtr -42", pointer}, TRUE},
                           {{"2.75", decimal}, std::nullopt},
                           {{"string", text}, std::nullopt},
                           {{"undefined", nothing}, std::nullopt}},
                          [](Value* value) { return value->to_bool(); });
}

TEST_F(ValuesTest, ToFloatConvertsNumbers) {
  expectConversions<float>({{{"5", five}, 5.0f},
                            {{"2.75", decimal}, 2.75f},
                            {{"IntegerPtr -42", pointer}, -42.0f},
                            {{"true", yes}, std::nullopt},
                            {{"string", text}, std::nullopt}},
                           [](Value* value) { return value->to_float(); });
}

TEST_F(ValuesTest, ToStringConvertsStringsAndNames) {
  expectConversions<std::wstring>({{{"string", text}, L"abc"},
                                   {{"name", name}, L"Pose"},
                                   {{"5", five}, std::nullopt},
                                   {{"true", yes}, std::nullopt},
                                   {{"undefined", nothing}, std::nullopt}},
                                  [](Value* value) { return std::wstring(value->to_string()); });
}

TEST_F(ValuesTest, ToHwndAndToIntptrConvertIntegers) {
  expectConversions<INT_PTR>({{{"5", five}, 5},
                              {{"IntegerPtr 2^32", wide}, INT_PTR{0x100000000}},
                              {{"2.75", decimal}, std::nullopt},
                              {{"undefined", nothing}, std::nullopt}},
                             [](Value* value) { return value->to_intptr(); });
  expectConversions<HWND>({{{"5", five}, reinterpret_cast<HWND>(5)},
                           {{"IntegerPtr 2^32", wide}, reinterpret_cast<HWND>(INT_PTR{0x100000000})},
                           {{"string", text}, std::nullopt},
                           {{"undefined", nothing}, std::nullopt}},
                          [](Value* value) { return value->to_hwnd(); });
}

enum class Target { Integer, Boolean, String, Float, Window };

void convert(Value* value, Target target) {
  switch (target) {
    case Target::Integer:
      static_cast<void>(value->to_int());
      break;
    case Target::Boolean:
      static_cast<void>(value->to_bool());
      break;
    case Target::String:
      static_cast<void>(value->to_string());
      break;
    case Target::Float:
      static_cast<void>(value->to_float());
      break;
    case Target::Window:
      static_cast<void>(value->to_hwnd());
      break;
  }
}

TEST_F(ValuesTest, ConversionErrorsNameTheValueAndTheType) {
  struct Message {
    Case value;
    Target target;
    const MCHAR* text;
  };
  const Message messages[] = {
      {{"string", text}, Target::Integer, L"Unable to convert: \"abc\" to type: Integer"},
      {{"undefined", nothing}, Target::Boolean, L"Unable to convert: undefined to type: Boolean"},
      {{"5", five}, Target::String, L"Unable to convert: 5 to type: String"},
      {{"ok", done}, Target::Float, L"Unable to convert: OK to type: Float"},
      {{"2.75", decimal}, Target::Window, L"Unable to convert: 2.75 to type: HWND"},
  };
  for (const Message& m : messages) {
    SCOPED_TRACE(m.value.label);
    try {
      convert(m.value.make(), m.target);
      ADD_FAILURE() << "converted";
    } catch (const HostScriptException& error) {
      EXPECT_STREQ(error.message(), m.text);
    }
  }
}

TEST_F(ValuesTest, DisplayAsTheScriptConsolePrints) {
  const std::pair<Case, const MCHAR*> shown[] = {
      {{"5", five}, L"5"},
      {{"IntegerPtr", pointer}, L"-42"},
      {{"2.75", decimal}, L"2.75"},
      {{"2.0", [] { return static_cast<Value*>(new Float(2.0f)); }}, L"2.0"},
      {{"string", text}, L"\"abc\""},
      {{"name", name}, L"#Pose"},
      {{"true", yes}, L"true"},
      {{"false", no}, L"false"},
      {{"undefined", nothing}, L"undefined"},
      {{"ok", done}, L"OK"},
      {{"empty array", list}, L"#()"},
  };
  for (const auto& [value, text] : shown) {
    EXPECT_EQ(value.make()->to_display_string(), text) << value.label;
  }

  ScopedValueLocals roots(1);
  auto* array = new Array(1);
  roots[0] = array;
  array->append(Integer::intern(1));
  array->append(new String(L"x"));
  array->append(nullptr);
  array->append(new Array(0));
  EXPECT_EQ(array->to_display_string(), L"#(1, \"x\", undefined, #())");
}

TEST_F(ValuesTest, ValuesThatCannotBeCalledRaiseTypeError) {
  try {
    five()->apply(nullptr, 0);
    ADD_FAILURE() << "an integer was called";
  } catch (const TypeError& error) {
    EXPECT_STREQ(error.message(), L"Call needs function or class, got: 5");
  }
  EXPECT_THROW(nothing()->apply(nullptr, 0), HostScriptException);
}

TEST_F(ValuesTest, EachValueKnowsItsClass) {
  EXPECT_TRUE(five()->is_kind_of(&Integer_class));
  EXPECT_FALSE(five()->is_kind_of(&Float_class));
  EXPECT_TRUE(pointer()->is_kind_of(&IntegerPtr_class));
  EXPECT_TRUE(text()->is_kind_of(&String_class));
  EXPECT_TRUE(name()->is_kind_of(&Name_class));
  EXPECT_TRUE(yes()->is_kind_of(&Boolean_class));
  EXPECT_TRUE(list()->is_kind_of(&Array_class));
  EXPECT_STREQ(Array_class.name(), L"Array");
  EXPECT_EQ(five()->eval(), five());
}

TEST_F(ValuesTest, NamesAreInternedIgnoringCaseAndKeepTheirFirstSpelling) {
  Name* first = Name::intern(L"NativeBridge");
  EXPECT_EQ(Name::intern(L"nativebridge"), first);
  EXPECT_EQ(Name::intern(L"NATIVEBRIDGE"), first);
  EXPECT_NE(Name::intern(L"NativeBridge2"), first);
  EXPECT_NE(Name::intern(L"NativeBridg"), first);
  EXPECT_STREQ(Name::intern(L"nativeBRIDGE")->to_string(), L"NativeBridge");

  // Names outlive collections and resets: a module may keep one for good.
  hostctl::collectGarbage();
  hostctl::resetHost();
  EXPECT_EQ(Name::intern(L"nativebridge"), first);
  EXPECT_STREQ(first->to_string(), L"NativeBridge");
}

TEST_F(ValuesTest, SmallIntegersAreSharedAndOthersAreNewValues) {
  hostctl::collectGarbage();
  const size_t live = hostctl::liveValueCount();
  for (int small : {-128, -1, 0, 1, 63, 1023}) {
    EXPECT_EQ(Integer::intern(small), Integer::intern(small)) << small;
    EXPECT_EQ(Integer::intern(small)->value, small);
  }
  EXPECT_EQ(hostctl::liveValueCount(), live);

  ScopedValueLocals roots(2);
  roots[0] = Integer::intern(100000);
  roots[1] = Integer::intern(100000);
  EXPECT_NE(roots[0], roots[1]);
  EXPECT_EQ(roots[0]->to_int(), 100000);
  EXPECT_EQ(hostctl::liveValueCount(), live + 2);
}

}  // namespace
