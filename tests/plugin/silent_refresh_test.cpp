// The two script primitives: "VelmoSilentRefresh", a function called with the macro recorder held off,
// and "VelmoGetLegacyInputClass", the script engine's class object of the controller class.
#include <hostctl/class_directory.h>
#include <hostctl/macro_recorder_control.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>

#include <utility>
#include <vector>

#include "binding_testing.h"

namespace {

using hostctl::MacroRecorderCall;

class PrimitiveTest : public PluginTest {
 protected:
  Value* primitive(const MCHAR* name, std::vector<Value*> arguments) {
    return keep(hostctl::readGlobal(name)->apply(arguments.data(), static_cast<int>(arguments.size())));
  }
  Value* silentRefresh(std::vector<Value*> arguments) { return primitive(L"VelmoSilentRefresh", std::move(arguments)); }
};

using SilentRefreshTest = PrimitiveTest;
using ClassLookupTest = PrimitiveTest;

TEST_F(ClassLookupTest, GivesTheSameClassObjectWhateverTheArguments) {
  Value* withoutArguments = primitive(L"VelmoGetLegacyInputClass", {});
  ASSERT_TRUE(withoutArguments->is_kind_of(&ScriptClass_class));
  EXPECT_EQ(L"Velmo Legacy Input", withoutArguments->to_display_string());
  EXPECT_EQ(withoutArguments, primitive(L"VelmoGetLegacyInputClass", {integer(1), text(L"x")}));
  Class_ID id(0x4CBC0514, 0x62AA3514);
  EXPECT_EQ(withoutArguments, lookup_ScriptClass(&id, CTRL_MATRIX3_CLASS_ID));
}

TEST_F(ClassLookupTest, WithoutTheControllerClassTheLookupFails) {
  hostctl::unregisterClassDesc(module->classDesc(0));
  try {
    primitive(L"VelmoGetLegacyInputClass", {});
    ADD_FAILURE() << "a class object without its class";
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(error.message(), L"Velmo legacy input ScriptClass is not available");
  }
}

TEST_F(ClassLookupTest, AnUnregisteredClassHasNoClassObject) {
  Class_ID id(0x4CBC0514, 0x62AA3514);
  module.reset();
  EXPECT_EQ(nullptr, lookup_ScriptClass(&id, CTRL_MATRIX3_CLASS_ID, true));
}

TEST_F(SilentRefreshTest, CallsTheFunctionWithTheRestOfTheArgumentsWhileTheRecorderIsOff) {
  std::vector<int> received;
  bool recorderEnabledInside = true;
  Value* result = keep(new String(L"done"));
  auto* function = keep(new hostctl::ScriptFunction([&](Value** arguments, int count) -> Value* {
    for (int index = 0; index < count; ++index) received.push_back(arguments[index]->to_int());
    recorderEnabledInside = GetCOREInterface()->GetMacroRecorder()->Enabled() != FALSE;
    return result;
  }));

  EXPECT_EQ(result, silentRefresh({function}));
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(result, silentRefresh({function, integer(5)}));
  EXPECT_EQ((std::vector<int>{5}), received);
  received.clear();
  EXPECT_EQ(result, silentRefresh({function, integer(7), integer(9)}));
  EXPECT_EQ((std::vector<int>{7, 9}), received);
  EXPECT_FALSE(recorderEnabledInside);
  EXPECT_TRUE(GetCOREInterface()->GetMacroRecorder()->Enabled());
}

TEST_F(SilentRefreshTest, WithoutArgumentsItFailsWithoutTouchingTheRecorder) {
  EXPECT_EQ(L"VelmoSilentRefresh requires a function", scriptError([&] { silentRefresh({}); }));
  EXPECT_TRUE(hostctl::macroRecorderCalls().empty());
}

TEST_F(SilentRefreshTest, AnErrorOfTheCallPassesOnWithTheRecorderEnabledAgain) {
  EXPECT_THROW(silentRefresh({integer(3)}), HostScriptException);
  EXPECT_EQ((std::vector<MacroRecorderCall>{MacroRecorderCall::Disable, MacroRecorderCall::Enable}),
            hostctl::macroRecorderCalls());
  EXPECT_TRUE(GetCOREInterface()->GetMacroRecorder()->Enabled());
}

}  // namespace
