// The module's entry points as the host's plug-in loader sees them.
#ifndef _WIN32
#include <win32_control.h>
#endif
#include <windows.h>

#include <vector>

#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include "plugin_fixture.h"

namespace {

using ModuleEntryTest = PluginTest;

TEST_F(ModuleEntryTest, ExportsAnswerTheLoader) {
  const hostctl::PluginInfo& info = module->info();
  EXPECT_EQ(info.description, L"Velmo legacy keyless input adapter");
  EXPECT_EQ(info.classCount, 1);
  EXPECT_EQ(info.version, 0x71484600u);
  EXPECT_EQ(info.canAutoDefer, 0u);
  EXPECT_EQ(module->initializeResult(), 1);
  EXPECT_NE(module->classDesc(0), nullptr);
  EXPECT_EQ(module->classDesc(1), nullptr);
  EXPECT_EQ(module->classDesc(-1), nullptr);
  EXPECT_EQ(module->shutdown(), 1);
}

TEST_F(ModuleEntryTest, ClassDescriptorAnswersWithTheModuleInstance) {
  ClassDesc& desc = *module->classDesc(0);
  EXPECT_EQ(desc.IsPublic(), 1);
  EXPECT_STREQ(desc.ClassName(), L"Velmo Legacy Input");
  EXPECT_STREQ(desc.NonLocalizedClassName(), L"Velmo Legacy Input");
  EXPECT_STREQ(desc.InternalName(), L"VelmoLegacyHandleTM");
  EXPECT_STREQ(desc.Category(), L"");
  EXPECT_EQ(desc.SuperClassID(), 0x9008u);
  EXPECT_EQ(desc.ClassID(), Class_ID(0x4CBC0514, 0x62AA3514));
  // Process attach kept the instance handle the loader gave, and switched off thread notifications.
  EXPECT_EQ(desc.HInstance(), module->handle());
#ifndef _WIN32  // only our layer tells whether a module switched off its thread notifications
  EXPECT_TRUE(win32ctl::threadLibraryCallsDisabled(module->handle()));
#endif
}

TEST_F(ModuleEntryTest, StaticObjectsAreBuiltInOrderBeforeAnyExport) {
  const std::vector<std::wstring> expected = {L"Primitive VelmoGetLegacyInputClass",
                                              L"Primitive VelmoSilentRefresh", L"ClassDesc2"};
  const std::vector<std::wstring> journal = hostctl::staticObjectJournal();
  ASSERT_GE(journal.size(), expected.size());
  EXPECT_EQ(std::vector<std::wstring>(journal.begin(), journal.begin() + 3), expected);
}

TEST_F(ModuleEntryTest, InitialisationMakesBothPrimitivesGlobals) {
  for (const MCHAR* name : {L"VelmoSilentRefresh", L"VelmoGetLegacyInputClass"}) {
    Value* global = hostctl::readGlobal(name);
    ASSERT_NE(global, nullptr) << name;
    EXPECT_TRUE(global->is_kind_of(&Primitive_class)) << name;
  }
}

TEST_F(ModuleEntryTest, SecondInitialisationKeepsTheBridgeAndWhatScriptDefined) {
  FPInterface* first = bridge();
  hostctl::setGlobal(L"VelmoSilentRefresh", Integer::intern(5));
  hostctl::setGlobal(L"VelmoGetLegacyInputClass", &undefined);

  EXPECT_EQ(module->initializeAgain(), 1);

  EXPECT_EQ(bridge(), first);
  EXPECT_EQ(hostctl::readGlobal(L"VelmoSilentRefresh")->to_int(), 5);
  EXPECT_TRUE(hostctl::readGlobal(L"VelmoGetLegacyInputClass")->is_kind_of(&Primitive_class));
}

// Initialisation makes a primitive a global again when its name is missing or undefined, and leaves a name
// that stands for something else alone.
TEST_F(ModuleEntryTest, InitialisationRestoresMissingOrUndefinedPrimitivesOnly) {
  enum class Before { removed, undefined, number };
  struct Case {
    const MCHAR* name;
    Before before;
  };
  const Case cases[] = {{L"VelmoSilentRefresh", Before::removed},       {L"VelmoSilentRefresh", Before::undefined},
                        {L"VelmoSilentRefresh", Before::number},        {L"VelmoGetLegacyInputClass", Before::removed},
                        {L"VelmoGetLegacyInputClass", Before::undefined}, {L"VelmoGetLegacyInputClass", Before::number}};
  for (const Case& c : cases) {
    if (c.before == Before::removed) hostctl::removeGlobal(c.name);
    if (c.before == Before::undefined) hostctl::setGlobal(c.name, &undefined);
    if (c.before == Before::number) hostctl::setGlobal(c.name, Integer::intern(5));
    EXPECT_EQ(module->initializeAgain(), 1);
    Value* global = hostctl::readGlobal(c.name);
    ASSERT_NE(global, nullptr) << c.name;
    if (c.before == Before::number) {
      EXPECT_EQ(global->to_int(), 5) << c.name;
    } else {
      EXPECT_TRUE(global->is_kind_of(&Primitive_class)) << c.name << " " << static_cast<int>(c.before);
    }
  }
}

TEST_F(ModuleEntryTest, ShutdownOfABridgeThatNeverStartedLeavesItStopped) {
  set(L"NativeShortcuts", boolean(true));
  set(L"CompatTime", integer(40));
  EXPECT_EQ(module->shutdown(), 1);
  // The bridge stays registered after shutdown; the teardown cleared its switches but kept the
  // compatibility settings.
  EXPECT_EQ(get(L"NativeShortcuts"), &false_value);
  EXPECT_EQ(get(L"CompatTime")->to_int(), 40);
  EXPECT_EQ(call(L"ClientCount")->to_int(), 0);
}

TEST(ModuleWithoutBridge, ShutdownBeforeInitialisationDoesNothing) {
  hostctl::resetHost();
  HMODULE plugin = LoadLibraryW(pluginPath().c_str());
  ASSERT_NE(plugin, nullptr);
  auto shutdown = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "LibShutdown")));
  ASSERT_NE(shutdown, nullptr);
  EXPECT_EQ(shutdown(), 1);
  EXPECT_EQ(GetCOREInterface(Interface_ID(0x5A3D7E19, 0x5E113006)), nullptr);
  FreeLibrary(plugin);
  hostctl::resetHost();
}

// The module keeps its per-thread records (the outermost script-call frame, the Escape hold) in TLS indexes
// of its own: unloading gives them back, and a process without enough of them cannot load the module (its
// attach fails, and gives back the index it got).
TEST(ModuleThreadRecords, AreGivenBackAtUnloadAndWithoutThemTheModuleDoesNotLoad) {
  hostctl::resetHost();
  const DWORD firstFree = TlsAlloc();
  ASSERT_NE(firstFree, TLS_OUT_OF_INDEXES);
  TlsFree(firstFree);
  HMODULE plugin = LoadLibraryW(pluginPath().c_str());
  ASSERT_NE(plugin, nullptr);
  FreeLibrary(plugin);
  const DWORD afterUnload = TlsAlloc();
  EXPECT_EQ(afterUnload, firstFree);
  TlsFree(afterUnload);

  std::vector<DWORD> taken;
  for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) taken.push_back(index);
  EXPECT_EQ(LoadLibraryW(pluginPath().c_str()), nullptr) << "no index left";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  const DWORD lastOne = taken.back();
  TlsFree(lastOne);
  EXPECT_EQ(LoadLibraryW(pluginPath().c_str()), nullptr) << "one index left";
  EXPECT_EQ(TlsAlloc(), lastOne) << "the failed load kept the index it got";
  for (DWORD index : taken) TlsFree(index);

  plugin = LoadLibraryW(pluginPath().c_str());
  EXPECT_NE(plugin, nullptr);
  FreeLibrary(plugin);
  hostctl::resetHost();
}

// The host's loader initialises a module before the script engine has started: the module starts it.
TEST(ModuleWithoutScriptEngine, InitialisationStartsTheScriptEngineAndDefinesTheGlobals) {
  hostctl::resetHost();
  {
    hostctl::PluginModule module(pluginPath());
    Value* global = hostctl::readGlobal(L"VLXRNativeBridge");
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->is_kind_of(&FPInterfaceValue_class));
    ASSERT_NE(hostctl::readGlobal(L"VelmoSilentRefresh"), nullptr);
  }
  hostctl::resetHost();
}

// Calls LibInitialize of a module loaded without the host's loader. The bridge it makes is never freed,
// as the host expects; tests/lsan.supp knows it by this function.
int initializeUnloadedBridge(int (*initialize)()) { return initialize(); }

// The host runs out of memory while the bridge or its globals are made: nothing escapes into the loader,
// initialisation still answers 1, and a later one (with memory again) makes what is missing.
TEST(ModuleInitialisation, RunningOutOfMemoryEscapesNothingAndALaterInitialisationCompletes) {
  for (int failing = 1; failing <= 4; ++failing) {
    hostctl::resetHost();
    HMODULE plugin = LoadLibraryW(pluginPath().c_str());
    ASSERT_NE(plugin, nullptr);
    auto initialize = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "LibInitialize")));
    auto shutdown = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "LibShutdown")));
    init_HostScript();
    hostctl::failNextAllocations(failing);
    int result = 0;
    EXPECT_NO_THROW(result = initializeUnloadedBridge(initialize)) << failing << " allocations failing";
    EXPECT_EQ(result, 1);
    hostctl::failNextAllocations(0);

    EXPECT_EQ(initializeUnloadedBridge(initialize), 1);
    Value* global = hostctl::readGlobal(L"VLXRNativeBridge");
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->is_kind_of(&FPInterfaceValue_class)) << failing << " allocations failing";
    EXPECT_EQ(shutdown(), 1);
    FreeLibrary(plugin);
  }
  hostctl::resetHost();
}

}  // namespace
