// The shortcut gate of the message hook, driven by keyboard input through the thread's message loop.
#include <commctrl.h>
#include <hostctl/heap_faults.h>
#include <hostctl/heap_statistics.h>
#include <hostctl/host_ui.h>
#include <win32_control.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "binding_testing.h"

namespace {

constexpr DWORD shortcutTable = 0x39F804F6;
constexpr DWORD mainTable = 0;
constexpr BYTE keyK = 'K';
constexpr DWORD applicationError = 0xE0000042;

// Registered after the bridge's fault handler: a raised exception continues once the bridge reported it.
LONG WINAPI continueAfterReport(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_EXECUTION; }

// Records the key presses that reach a window's own procedure.
class KeyPresses {
 public:
  explicit KeyPresses(HWND window) : window_(window) { SetWindowSubclass(window, procedure, 77, reinterpret_cast<DWORD_PTR>(this)); }
  ~KeyPresses() { RemoveWindowSubclass(window_, procedure, 77); }
  KeyPresses(const KeyPresses&) = delete;
  KeyPresses& operator=(const KeyPresses&) = delete;
  int count() const { return static_cast<int>(keys_.size()); }
  const std::vector<WPARAM>& keys() const { return keys_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR self) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) reinterpret_cast<KeyPresses*>(self)->keys_.push_back(wParam);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  HWND window_;
  std::vector<WPARAM> keys_;
};

class ShortcutGateTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    recordScriptEvents(*roots, events, [this](int code) {
      if (code != 5) return;
      offered.push_back(integerProperty(L"NativeCommand"));
      set(L"NativeAccepted", boolean(accept));
    });
    start();
    SetFocus(ui.viewports[0]);
    win32ctl::pumpMessages();
  }

  void press(BYTE key) {
    win32ctl::keyDown(key);
    win32ctl::pumpMessages();
  }
  void repeat(BYTE key) {
    win32ctl::keyRepeat(key);
    win32ctl::pumpMessages();
  }
  void release(BYTE key) {
    win32ctl::keyUp(key);
    win32ctl::pumpMessages();
  }
  void tap(BYTE key) {
    press(key);
    release(key);
  }
  void tapWith(BYTE modifier, BYTE key) {
    press(modifier);
    tap(key);
    release(modifier);
  }

  bool accept = true;
  std::vector<int> offered;
};

TEST_F(ShortcutGateTest, TheShortcutTableComesFirstAndNavigationOffersOnlyItsTwoCommands) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  hostctl::setActionTable(mainTable, {{FVIRTKEY, keyK, 40193}, {FVIRTKEY, 'M', 40015}});
  set(L"NativeShortcuts", boolean(true));
  set(L"NativeNavigation", boolean(true));
  tap(keyK);
  set(L"NativeShortcuts", boolean(false));
  tap(keyK);
  tap('M');  // a shortcut command in the main table is not gated there
  EXPECT_EQ((std::vector<int>{40015, 40193}), offered);
}

// Outside the events, NativeCommand and NativeAccepted hold the last offer's command and the script's answer.
TEST_F(ShortcutGateTest, TheLastOffersCommandAndAnswerStayAfterItsEvent) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}, {FVIRTKEY, 'M', 40138}});
  set(L"NativeShortcuts", boolean(true));
  const struct {
    BYTE key;
    int command;
    bool taken;
  } offers[] = {{keyK, 40015, true}, {'M', 40138, false}, {keyK, 40015, false}};
  for (const auto& offer : offers) {
    accept = offer.taken;
    tap(offer.key);
    EXPECT_EQ(offer.command, integerProperty(L"NativeCommand"));
    EXPECT_EQ(offer.taken, booleanProperty(L"NativeAccepted")) << offer.command;
  }
  EXPECT_EQ((std::vector<int>{40015, 40138, 40015}), offered);
}

// A fault line tells how far the last shortcut lookup got, whatever ran after it.
TEST_F(ShortcutGateTest, AFaultLineCarriesTheStageTheLastLookupReached) {
  set(L"NativeShortcuts", boolean(true));
  const struct {
    const char* name;
    std::vector<ACCEL> table;
    int stage;
  } lookups[] = {
      {"a table without accelerators", {}, 2},
      {"a table of more than 16384 entries", std::vector<ACCEL>(16385, ACCEL{FVIRTKEY, 'Q', 40015}), 3},
      {"a table that is copied", {{FVIRTKEY, 'Q', 40015}}, 4},
  };
  PVOID continuing = AddVectoredExceptionHandler(0, continueAfterReport);
  for (const auto& lookup : lookups) {
    hostctl::setActionTable(shortcutTable, lookup.table);
    tap(keyK);
    RaiseException(applicationError, 0, 0, nullptr);
    const std::vector<std::string> lines = log.logLines();
    const auto faultLine = std::find_if(lines.rbegin(), lines.rend(),
                                        [](const std::string& line) { return line.find("] fault ") != std::string::npos; });
    ASSERT_NE(faultLine, lines.rend()) << lookup.name;
    EXPECT_NE(faultLine->find(" stage=" + std::to_string(lookup.stage) + "/0"), std::string::npos)
        << lookup.name << ": " << *faultLine;
  }
  RemoveVectoredExceptionHandler(continuing);
  EXPECT_TRUE(offered.empty());
}

TEST_F(ShortcutGateTest, AnUnlistedCommandDoesNotHideALaterListedOne) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 39999}, {FVIRTKEY, keyK, 40138}});
  set(L"NativeShortcuts", boolean(true));
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40138}, offered);
}

TEST_F(ShortcutGateTest, ModifiersMustMatchExactlyAndVirtualKeysAreRequired) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY | FCONTROL, keyK, 40015},
                                          {FCONTROL, 'J', 40141},
                                          {FVIRTKEY | FNOINVERT, 'L', 40142},
                                          {FVIRTKEY | FALT, 'M', 40138}});
  set(L"NativeShortcuts", boolean(true));
  accept = false;
  press(VK_SHIFT);
  tapWith(VK_CONTROL, keyK);
  release(VK_SHIFT);
  tap(keyK);
  tapWith(VK_CONTROL, 'J');
  tap('M');
  tapWith(VK_MENU, 'L');
  EXPECT_TRUE(offered.empty());
  tapWith(VK_CONTROL, keyK);
  tap('L');
  tapWith(VK_MENU, 'M');
  EXPECT_EQ((std::vector<int>{40015, 40142, 40138}), offered);
}

TEST_F(ShortcutGateTest, KeysTypedIntoTextWindowsAreNeverOffered) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  std::vector<HWND> fields{ui.presetEdit, ui.richEdit, ui.scintilla};
  for (const wchar_t* className : {L"Edit", L"RichEdit50W", L"HostEDITField", L"xSCINTILLAx"})
    fields.push_back(desktop->window(ui.main, className));
  for (HWND field : fields) {
    const KeyPresses presses(field);
    SetFocus(field);
    tap(keyK);
    EXPECT_EQ(1, presses.count()) << field;
  }
  EXPECT_TRUE(offered.empty());
}

TEST_F(ShortcutGateTest, WithoutAnActionManagerNothingIsOfferedAndTheGateStaysOn) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  hostctl::removeActionManager();
  tap(keyK);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(1, presses.count());
  EXPECT_TRUE(booleanProperty(L"NativeShortcuts")) << "no failure";
  EXPECT_EQ(textProperty(L"ShortcutError"), L"");
}

TEST_F(ShortcutGateTest, NothingIsOfferedWhileTheHostIsModalOrItsAcceleratorsAreOff) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  hostctl::setAcceleratorsEnabled(false);
  tap(keyK);
  hostctl::setAcceleratorsEnabled(true);
  EnableWindow(ui.main, FALSE);
  tap(keyK);
  EnableWindow(ui.main, TRUE);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(2, presses.count());
}

TEST_F(ShortcutGateTest, RepeatsOfAnAcceptedShortcutAreSwallowedUntilTheKeyIsReleased) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  press(keyK);
  EXPECT_EQ(40015, integerProperty(L"NativeCommand")) << "the command offered stays readable after its event";
  EXPECT_TRUE(booleanProperty(L"NativeAccepted")) << "and so does the script's answer";
  repeat(keyK);
  repeat(keyK);
  EXPECT_EQ(std::vector<int>{40015}, offered);
  EXPECT_EQ(0, presses.count()) << "the host never sees the key";
  release(keyK);
  tap(keyK);
  EXPECT_EQ((std::vector<int>{40015, 40015}), offered);
}

TEST_F(ShortcutGateTest, NavigationRepeatsAndDeclinedKeysAreOfferedEveryTime) {
  hostctl::setActionTable(mainTable, {{FVIRTKEY, keyK, 40194}});
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, 'M', 40015}});
  set(L"NativeNavigation", boolean(true));
  set(L"NativeShortcuts", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  press(keyK);
  repeat(keyK);
  release(keyK);
  EXPECT_EQ((std::vector<int>{40194, 40194}), offered);
  EXPECT_EQ(0, presses.count());

  accept = false;
  press('M');
  repeat('M');
  release('M');
  EXPECT_EQ((std::vector<int>{40194, 40194, 40015, 40015}), offered);
  EXPECT_EQ(2, presses.count()) << "declined keys reach the host unchanged";
}

TEST_F(ShortcutGateTest, OversizedAndEmptyTablesAreSkipped) {
  std::vector<ACCEL> large(16385, ACCEL{FVIRTKEY, 'Q', 1});
  large.back() = ACCEL{FVIRTKEY, keyK, 40015};
  hostctl::setActionTable(shortcutTable, large);
  hostctl::setActionTable(mainTable, {});
  set(L"NativeShortcuts", boolean(true));
  set(L"NativeNavigation", boolean(true));
  tap(keyK);
  EXPECT_TRUE(offered.empty());
  large.pop_back();
  large.back() = ACCEL{FVIRTKEY, keyK, 40015};
  hostctl::setActionTable(shortcutTable, large);  // exactly 16384 entries
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40015}, offered);
}

// What comes between an accepted press of K and a later repeat of K decides whether the gate still holds
// K as the accepted key, so that the repeat is swallowed unasked, or has forgotten it and offers the
// repeat again. The repeat is posted, so that it can also come after the release of K.
class AcceptedKeyTest;

struct Between {
  const char* name;
  bool altHeld;  // K is pressed with Alt held, as WM_SYSKEYDOWN, and its release is WM_SYSKEYUP
  std::function<void(AcceptedKeyTest&)> step;
  bool offeredAgain;
};

class AcceptedKeyTest : public ShortcutGateTest, public testing::WithParamInterface<Between> {
 public:
  using ShortcutGateTest::press;
  using ShortcutGateTest::release;
};

TEST_P(AcceptedKeyTest, IsForgottenAtAFreshPressOrItsOwnRelease) {
  const Between& between = GetParam();
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}, {FVIRTKEY | FALT, keyK, 40138}});
  set(L"NativeShortcuts", boolean(true));
  const int command = between.altHeld ? 40138 : 40015;
  if (between.altHeld) press(VK_MENU);
  press(keyK);
  ASSERT_EQ(std::vector<int>{command}, offered);
  between.step(*this);
  constexpr LPARAM repeatOfAHeldKey = 1 | LPARAM{1} << 30;
  PostMessageW(ui.viewports[0], between.altHeld ? WM_SYSKEYDOWN : WM_KEYDOWN, keyK,
               repeatOfAHeldKey | (between.altHeld ? LPARAM{1} << 29 : 0));
  win32ctl::pumpMessages();
  EXPECT_EQ(between.offeredAgain ? (std::vector<int>{command, command}) : std::vector<int>{command}, offered);
  release(keyK);
  if (between.altHeld) release(VK_MENU);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AcceptedKeyTest,
    testing::Values(Between{"Nothing", false, [](AcceptedKeyTest&) {}, false},
                    Between{"AFreshPressOfAnotherKey", false,
                            [](AcceptedKeyTest& test) { test.press('J'); }, true},
                    Between{"TheReleaseOfAnotherKey", false,
                            [](AcceptedKeyTest& test) { test.release('J'); }, false},
                    Between{"ItsRelease", false,
                            [](AcceptedKeyTest& test) { test.release(keyK); }, true},
                    Between{"ItsReleaseWithAltHeld", true,
                            [](AcceptedKeyTest& test) { test.release(keyK); },
                            true}),
    [](const testing::TestParamInfo<Between>& test) { return std::string(test.param.name); });

// A second gated key pressed while the first key's event runs: the script answers the first, then pumps
// messages (a dialog of its own, say), which offers the second before the first event returns.
struct NestedAnswers {
  const char* name;
  bool outerAccepts;
  bool innerAccepts;
  std::vector<WPARAM> reachingTheHost;
};

class NestedShortcutTest : public ShortcutGateTest, public testing::WithParamInterface<NestedAnswers> {};

TEST_P(NestedShortcutTest, EachKeyFollowsTheAnswerOfItsOwnEvent) {
  const NestedAnswers& answers = GetParam();
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}, {FVIRTKEY, 'M', 40138}});
  set(L"NativeShortcuts", boolean(true));
  int seenAfterPump = 0;
  bool acceptedAfterPump = false;
  recordScriptEvents(*roots, events, [&](int code) {
    if (code != 5) return;
    const int command = integerProperty(L"NativeCommand");
    offered.push_back(command);
    if (command == 40015) {
      set(L"NativeAccepted", boolean(answers.outerAccepts));
      win32ctl::keyDown('M');
      win32ctl::keyUp('M');
      win32ctl::pumpMessages();
      seenAfterPump = integerProperty(L"NativeCommand");
      acceptedAfterPump = booleanProperty(L"NativeAccepted");
    } else {
      set(L"NativeAccepted", boolean(answers.innerAccepts));
    }
  });
  const KeyPresses presses(ui.viewports[0]);
  tap(keyK);
  EXPECT_EQ((std::vector<int>{40015, 40138}), offered);
  EXPECT_EQ(40015, seenAfterPump) << "the outer event reads its own command after the pump";
  EXPECT_EQ(answers.outerAccepts, acceptedAfterPump) << "and its own answer";
  EXPECT_EQ(answers.reachingTheHost, presses.keys());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NestedShortcutTest,
    testing::Values(NestedAnswers{"OuterTakenInnerDeclined", true, false, {'M'}},
                    NestedAnswers{"OuterDeclinedInnerTaken", false, true, {keyK}},
                    NestedAnswers{"BothTaken", true, true, {}}),
    [](const testing::TestParamInfo<NestedAnswers>& test) { return test.param.name; });

// The first key's script takes it and pumps; the second key's script ends the binding, binds again or
// resets the bridge. The answer the first script gave belongs to the binding that is gone: the first key
// reaches the host, and on a new binding its repeat is offered again instead of being swallowed unasked.
enum class BindingChange { teardown, rebind, reset };

class ChangedBindingShortcutTest : public ShortcutGateTest, public testing::WithParamInterface<BindingChange> {
 protected:
  bool staysBound() const { return GetParam() != BindingChange::teardown; }
  // Start of the sole client binds again; with another client present it resets the bridge.
  void changeBinding() {
    if (staysBound()) {
      start();
      set(L"NativeShortcuts", boolean(true));
    } else {
      dispose();
    }
  }
};

std::string changeName(const testing::TestParamInfo<BindingChange>& change) {
  constexpr const char* names[] = {"Teardown", "Rebind", "Reset"};
  return names[static_cast<int>(change.param)];
}

TEST_P(ChangedBindingShortcutTest, TheOuterKeysAnswerIsForgotten) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}, {FVIRTKEY, 'M', 40138}});
  if (GetParam() == BindingChange::reset) startClient(L"other");
  set(L"NativeShortcuts", boolean(true));
  recordScriptEvents(*roots, events, [&](int code) {
    if (code != 5) return;
    const int command = integerProperty(L"NativeCommand");
    offered.push_back(command);
    if (command == 40015 && offered.size() == 1) {
      set(L"NativeAccepted", boolean(true));
      win32ctl::keyDown('M');
      win32ctl::keyUp('M');
      win32ctl::pumpMessages();
    } else if (command == 40138) {
      changeBinding();
    }
  });
  const KeyPresses presses(ui.viewports[0]);
  press(keyK);
  EXPECT_EQ((std::vector<int>{40015, 40138}), offered);
  EXPECT_EQ((std::vector<WPARAM>{'M', keyK}), presses.keys()) << "the outer key goes on to the host";
  EXPECT_EQ(0, integerProperty(L"NativeCommand"));
  EXPECT_FALSE(booleanProperty(L"NativeAccepted"));
  repeat(keyK);
  const std::vector<int> offeredAfterTheRepeat =
      staysBound() ? std::vector<int>{40015, 40138, 40015} : std::vector<int>{40015, 40138};
  EXPECT_EQ(offeredAfterTheRepeat, offered) << "the repeat is offered afresh on the new binding";
  EXPECT_EQ((std::vector<WPARAM>{'M', keyK, keyK}), presses.keys());
  release(keyK);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedBindingShortcutTest,
                         testing::Values(BindingChange::teardown, BindingChange::rebind, BindingChange::reset),
                         changeName);

// A table counted with entries whose copy then yields none (it went away in between) matches nothing: the
// key reaches the host, and the gate stays on.
TEST_F(ShortcutGateTest, ATableThatCopiesNothingOffersNothingAndIsNoFailure) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  win32ctl::failNext(win32ctl::Fault::CopyAccel, 1);
  tap(keyK);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(1, presses.count());
  EXPECT_EQ(textProperty(L"ShortcutError"), L"");
  EXPECT_TRUE(events.empty()) << "no error notification";
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40015}, offered);
}

// The gate keeps its copy of a table from press to press: what an earlier press copied is never read again.
TEST_F(ShortcutGateTest, AnEarlierPressesCopyIsNotReadWhenALaterCopyYieldsNothing) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  tap(keyK);
  ASSERT_EQ(std::vector<int>{40015}, offered);
  const KeyPresses presses(ui.viewports[0]);
  win32ctl::failNext(win32ctl::Fault::CopyAccel, 1);
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40015}, offered) << "not offered again";
  EXPECT_EQ(1, presses.count());
}

TEST_F(ShortcutGateTest, ALargerTableThanAnyBeforeIsCopiedAndScannedToItsEnd) {
  set(L"NativeShortcuts", boolean(true));
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  tap(keyK);
  std::vector<ACCEL> larger(300, ACCEL{FVIRTKEY, 'Q', 40015});
  larger.back() = ACCEL{FVIRTKEY, keyK, 40138};
  hostctl::setActionTable(shortcutTable, larger);
  tap(keyK);
  EXPECT_EQ((std::vector<int>{40015, 40138}), offered);
}

// The key's byte in other fields of an entry, or a key whose low word is an entry's, is no match.
TEST_F(ShortcutGateTest, OnlyAnEntrysWholeKeyMatches) {
  hostctl::setActionTable(shortcutTable, {{static_cast<BYTE>(FVIRTKEY | keyK), 'Q', 40015},
                                          {FVIRTKEY, 'Q', static_cast<WORD>(keyK << 8 | keyK)},
                                          {FVIRTKEY, keyK, 40138}});
  set(L"NativeShortcuts", boolean(true));
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40138}, offered);
  PostMessageW(ui.viewports[0], WM_KEYDOWN, 0x10000 | keyK, 0);
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{40138}, offered) << "a key beyond 16 bits";
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, 0xFFFF, 40141}});
  PostMessageW(ui.viewports[0], WM_KEYDOWN, 0xFFFF, 0);
  win32ctl::pumpMessages();
  EXPECT_EQ((std::vector<int>{40138, 40141}), offered) << "the largest key";
}

// The class name is read into 128 characters: a name that ends in "Edit" within them is a text window's,
// one whose "Edit" the buffer cuts off is not.
TEST_F(ShortcutGateTest, TheClassNameIsSearchedAsFarAsItsBufferReaches) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  const HWND fits = desktop->window(ui.main, (std::wstring(123, L'X') + L"Edit").c_str());
  const HWND cut = desktop->window(ui.main, (std::wstring(124, L'Y') + L"Edit").c_str());
  SetFocus(fits);
  tap(keyK);
  EXPECT_TRUE(offered.empty()) << "127 characters";
  SetFocus(cut);
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40015}, offered) << "128 characters, the last one cut off";
}

// Once the gate has room for the largest table it met, a press copies and scans without allocating.
TEST_F(ShortcutGateTest, ALookedUpPressAllocatesNothingOnceTheCopyHasRoom) {
  hostctl::setActionTable(shortcutTable, std::vector<ACCEL>(300, ACCEL{FVIRTKEY, 'Q', 40015}));
  set(L"NativeShortcuts", boolean(true));
  tap(keyK);
  for (const std::size_t entries : {300u, 200u}) {  // a table as large as the room, and a smaller one
    hostctl::setActionTable(shortcutTable, std::vector<ACCEL>(entries, ACCEL{FVIRTKEY, 'Q', 40015}));
    win32ctl::keyDown(keyK);
    const std::size_t before = hostctl::hostHeapAllocationCount();
    win32ctl::pumpMessages();
    EXPECT_EQ(before, hostctl::hostHeapAllocationCount()) << entries;
    release(keyK);
  }
  EXPECT_TRUE(offered.empty());
}

// A failure injected at one stage of the shortcut lookup, and the text the gate reports for it.
struct StageFailure {
  const char* name;
  std::function<void(bool failing)> inject;
  const wchar_t* text;
};

const StageFailure stageFailures[] = {
    {"AcceleratorState", hostctl::failAcceleratorQueries, L"C++ shortcut gate failed"},
    {"TableLookup", hostctl::failActionTableLookups, L"C++ shortcut table lookup failed"},
    {"EntryAllocation", [](bool failing) { hostctl::failNextAllocations(failing ? 1 : 0); },
     L"C++ shortcut accelerator read failed"},
};

class ShortcutGateFailureTest : public ShortcutGateTest, public testing::WithParamInterface<StageFailure> {};

TEST_P(ShortcutGateFailureTest, AFailureTurnsTheGateOffUntilTheBridgeIsReset) {
  const StageFailure& failure = GetParam();
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  set(L"NativeNavigation", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  failure.inject(true);
  tap(keyK);
  failure.inject(false);
  EXPECT_EQ(failure.text, textProperty(L"ShortcutError"));
  EXPECT_FALSE(booleanProperty(L"NativeShortcuts"));
  EXPECT_FALSE(booleanProperty(L"NativeNavigation"));
  EXPECT_EQ(1, presses.count()) << "the failed press reaches the host";
  EXPECT_EQ(std::vector<int>{6}, events) << "the error notification";
  const std::vector<std::string> lines = log.logLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find(std::string(failure.text, failure.text + std::wcslen(failure.text))))
      << lines[0];

  set(L"NativeShortcuts", boolean(true));
  tap(keyK);
  EXPECT_TRUE(offered.empty());

  start();  // the sole client starting again: a new binding
  set(L"NativeShortcuts", boolean(true));
  tap(keyK);
  EXPECT_EQ(std::vector<int>{40015}, offered);
}

INSTANTIATE_TEST_SUITE_P(EachStage, ShortcutGateFailureTest, testing::ValuesIn(stageFailures),
                         [](const testing::TestParamInfo<StageFailure>& stage) { return stage.param.name; });

TEST_F(ShortcutGateTest, CompatMaskZeroTurnsTheGateOff) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  set(L"NativeShortcuts", boolean(true));
  call(L"SetCompatMask", {integer(0)});
  tap(keyK);
  EXPECT_TRUE(offered.empty());
}

TEST_F(ShortcutGateTest, AStoppedBridgeLetsEveryKeyThrough) {
  hostctl::setActionTable(shortcutTable, {{FVIRTKEY, keyK, 40015}});
  dispose();
  set(L"NativeShortcuts", boolean(true));
  const KeyPresses presses(ui.viewports[0]);
  tap(keyK);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(1, presses.count());
}

}  // namespace
