// Every bridge function called from script with wrong types and edge values: empty and 100,000-character
// strings, numbers past 64 bits, "-1", "|||", ",,,", characters outside the basic plane, undefined, huge and
// negative integers, floats where integers belong, missing arguments. Each call gives the host's conversion
// error, the dispatch's out-of-range error, the function's own error, or its documented result.
#include <hostctl/biped_rig.h>
#include <hostctl/scene.h>
#include <hostctl/script_function.h>

#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "binding_testing.h"

namespace {

// The rows compare whole error texts, so these constants must match the messages character for
// character. This one is expected when a call passes fewer arguments than the function reads. An
// undefined argument still counts as passed and gives a conversion error instead.
constexpr const MCHAR* outOfRange = L"Argument index out of bounds, passed into a HostSDK::Array::operator[]";
// Expected from both SetPickLocks and CapturePose when a piece of handle text leads to no node.
// That covers text that is no number, numbers past 64 bits and the live handle of something other
// than a node.
constexpr const MCHAR* nodeUnavailable = L"C++ bridge native node unavailable";
// Expected when the capture as a whole has the wrong shape, and also when the capture is good but
// the mask is 4 or -1. Errors within a single row of the capture have texts of their own.
constexpr const MCHAR* invalidCapture = L"C++ invalid native key capture";

// Declared ahead because the types depend on each other in a circle: the fixture takes Row as its
// parameter type, Row holds Arguments, and an Argument is called with the fixture.
class BridgeArgumentsTest;
using Argument = std::function<Value*(BridgeArgumentsTest&)>;

// What a call must come to: its result as script shows it (with $ROOT standing for the rig root's handle),
// or an error; and what a property or argument-less function reads afterwards.
struct Expected {
  // Compared with the whole display string of the result, in which a text value carries its own
  // quotes. An error is written with the prefix that error() adds.
  std::wstring shown;
  // Left empty, nothing is read after the call and propertyShown is ignored.
  std::wstring property = {};
  // In display form too, so an empty text is expected as two quote characters and not as an empty
  // string.
  std::wstring propertyShown = {};
};

// The table of rows is built during static initialisation, before a test has set up its host. A
// row therefore holds functions that make the script values later, and not the values themselves.
struct Row {
  const char* name;
  const MCHAR* function;
  // In call order and at most four: the test body passes on no more than the first four.
  std::vector<Argument> arguments;
  Expected expected;
};

// GoogleTest finds this by argument-dependent lookup. Without it the failure output would show the
// bytes of the row.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Used for the expected texts and for the caught exceptions alike, so the two sides cannot drift
// apart in form.
std::wstring error(const std::wstring& text) { return L"error: " + text; }
// The value is given as script displays it: the number -1 is passed bare, giving "error: Unable to
// convert: -1 to type: String", while a text must bring its own quotes.
std::wstring unconvertible(const std::wstring& shown, const std::wstring& type) {
  return error(L"Unable to convert: " + shown + L" to type: " + type);
}

// Sets up the rig, the plain node and the store that keeps script values reachable, and offers the
// helpers from which arguments are built. The helpers are public because the argument functions
// below are free functions outside the class.
class BridgeArgumentsTest : public BindingTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    // The base class goes first, since the rig and the node are created in what it sets up.
    BindingTest::SetUp();
    rig.emplace(L"Bip001");
    spine = rig->addPart(L"Spine0", BIPED_SPINE, 0);
    plain = hostctl::createNode(L"Box001");
    held.emplace(256);
  }
  void TearDown() override {
    // The kept values are let go before the base class tears down, the reverse of the order in
    // SetUp.
    held.reset();
    BindingTest::TearDown();
  }

 public:
  // Keeps the value reachable until TearDown and hands it back, so that it can wrap an expression.
  // Every value newly made for an argument goes through here, as making the next one must not cost
  // the earlier ones.
  Value* hold(Value* value) { return held->keep(value); }
  // The animatable handle as the script side writes it.
  static std::wstring handleOf(Animatable* anim) { return std::to_wstring(Animatable::GetHandleByAnim(anim)); }
  // A function of the bridge is called, a property read.
  Value* readBack(const std::wstring& name) {
    // The bridge's own descriptor decides whether the name is a function, so a row need not say
    // which kind it reads.
    const auto& functions = bridge()->GetDesc()->functions;
    for (size_t index = 0; index < functions.length(); ++index) {
      if (name == functions[index]->internal_name.data()) return call(name.c_str());
    }
    // Whatever is not among the functions is read as a property, a misspelt name included.
    return get(name.c_str());
  }

  // A capture of the rig's root and spine, as CapturePose makes it.
  Value* capture() {
    // A real capture at time 5 without legs. Because it is valid, the CommitPose rows that use it
    // can only fail over the mask.
    return hold(call(L"CapturePose", {text(handleOf(rig->root()).c_str()), text(handleOf(spine).c_str()),
                                      integer(5), boolean(false)}));
  }
  // A pose with the given root and time whose rows are `rows`.
  Value* pose(Value* root, Value* time, std::vector<Value*> rows) {
    // The number given to Array is room and not length: the elements are appended. Each array is
    // held as soon as it is made, before the next one is created.
    auto* made = static_cast<Array*>(hold(new Array(3)));
    made->append(root);
    made->append(time);
    auto* list = static_cast<Array*>(hold(new Array(0)));
    made->append(list);
    // The rows go in unchecked, which lets a test put a plain integer where a row array belongs.
    for (Value* row : rows) list->append(row);
    return made;
  }
  // One key row in the order part, link, matrix. The values are taken as they come, so that a test
  // can spoil one of the three.
  Value* row(Value* part, Value* link, Value* matrix) {
    auto* made = static_cast<Array*>(hold(new Array(3)));
    made->append(part);
    made->append(link);
    made->append(matrix);
    return made;
  }
  // Gives the argument functions outside the class the main window of the inherited ui.
  HWND mainWindow() const { return ui.main; }
  // The handle as a number, which is how a capture holds its root. CapturePose itself takes
  // handles as text, for which handleOf is used.
  Value* rootHandle() { return hold(IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(rig->root())))); }
  // A well-formed matrix, for rows whose fault lies in the part or the link.
  Value* identity() { return hold(new Matrix3Value(Matrix3(1))); }

  // Optional because it can only be made in SetUp, once the base class has run.
  std::optional<hostctl::BipedRig> rig;
  INode* spine = nullptr;
  // Has a valid node handle but no Biped behind it, so it gets past the node lookup and fails at
  // the key interface.
  INode* plain = nullptr;
  std::optional<ScriptRoots> held;  // the arguments the rows build
};

// Arguments, built when the row runs and kept reachable.
Argument str(const std::wstring& value) {
  // The text is captured by copy: the function runs long after the parameter of str is gone.
  return [value](BridgeArgumentsTest& test) { return test.hold(new String(value.c_str())); };
}
// One character 100,000 times over. What it tests depends on the character: bars split into
// nothing but empty pieces, commas are no handle, and nines make a number far past 64 bits.
Argument longText(wchar_t repeated) { return str(std::wstring(100000, repeated)); }
// Also serves as a window argument: -1 converts to a window handle, and the function then has to
// cope with a window that does not exist.
Argument num(int value) {
  return [value](BridgeArgumentsTest& test) { return test.hold(Integer::intern(value)); };
}
// A number as wide as a pointer. The largest one is accepted where a window is expected but
// refused where an integer is.
Argument pointer(INT_PTR value) {
  return [value](BridgeArgumentsTest& test) { return test.hold(IntegerPtr::intern(value)); };
}
// Integer parameters cut the fraction off, so 2.75 arrives as 2, while 1e10 is out of their range
// and gives a conversion error. Window parameters refuse a float altogether.
Argument real(float value) {
  return [value](BridgeArgumentsTest& test) { return test.hold(new Float(value)); };
}
// The host's one global undefined value, which was not made here and so needs no holding.
Argument none() {
  return [](BridgeArgumentsTest&) { return static_cast<Value*>(&undefined); };
}
Argument truth(bool value) {
  // The cast gives both branches of the conditional the common type Value*.
  return [value](BridgeArgumentsTest&) { return value ? static_cast<Value*>(&true_value) : &false_value; };
}
Argument mainWindow() {
  return [](BridgeArgumentsTest& test) { return test.hold(IntegerPtr::intern(reinterpret_cast<INT_PTR>(test.mainWindow()))); };
}
Argument rootText() {
  return [](BridgeArgumentsTest& test) { return test.hold(new String(test.handleOf(test.rig->root()).c_str())); };
}
Argument spineText() {
  return [](BridgeArgumentsTest& test) { return test.hold(new String(test.handleOf(test.spine).c_str())); };
}
Argument plainText() {
  return [](BridgeArgumentsTest& test) { return test.hold(new String(test.handleOf(test.plain).c_str())); };
}
// A live animatable handle that belongs to a controller and not to a node. It shows that finding
// an object for the handle is not enough for SetPickLocks.
Argument controllerText() {
  return [](BridgeArgumentsTest& test) {
    return test.hold(new String(test.handleOf(test.plain->GetTMController()).c_str()));
  };
}
// The node value itself, as BatchSpineUpdates takes its root; the same node given as handle text
// is refused.
Argument rootNode() {
  return [](BridgeArgumentsTest& test) { return test.hold(MAXNode::intern(test.rig->root())); };
}
// Calls CapturePose while the arguments are being built, ahead of the call under test.
Argument capture() {
  return [](BridgeArgumentsTest& test) { return test.capture(); };
}
// A script function that returns its first argument, so the result of BatchSpineUpdates shows what
// was handed to the function.
Argument echo() {
  return [](BridgeArgumentsTest& test) {
    return test.hold(new hostctl::ScriptFunction([](Value** arguments, int) { return arguments[0]; }));
  };
}
Argument emptyArray() {
  return [](BridgeArgumentsTest& test) { return test.hold(new Array(0)); };
}
// Takes functions and not values for the same reason as Row does: the parts can only be made once
// the test's rig exists. They are called when the row runs.
Argument poseWith(std::function<Value*(BridgeArgumentsTest&)> root, std::function<Value*(BridgeArgumentsTest&)> time,
                  std::function<std::vector<Value*>(BridgeArgumentsTest&)> rows) {
  return [root, time, rows](BridgeArgumentsTest& test) { return test.pose(root(test), time(test), rows(test)); };
}
// This and the next two are the valid parts of a pose. A row replaces one of them, so the expected
// error can only come from that one.
Value* handleOfRoot(BridgeArgumentsTest& test) { return test.rootHandle(); }
Value* zero(BridgeArgumentsTest& test) { return test.hold(Integer::intern(0)); }
std::vector<Value*> noRows(BridgeArgumentsTest&) { return {}; }

// With 16-bit wchar_t each of the two characters takes a surrogate pair, so the text is four units
// long; U+1F600 becomes D83D DE00. This and hugeShown must stay above the table, because objects
// in one file are initialised in the order of their definitions.
const std::wstring nonBmp = L"\U0001F600\U0001D11E";
const INT_PTR hugePointer = INT_PTR{0x7FFFFFFFFFFFFFFF};
// The decimal digits of hugePointer, 2^63 - 1, as they appear in conversion errors. Change the two
// together.
const std::wstring hugeShown = L"9223372036854775807";

// clang-format off
const Row rows[] = {
    // Start(main: window)
    {"StartWithoutArguments", L"Start", {}, {error(outOfRange)}},
    {"StartWithEmptyText", L"Start", {str(L"")}, {unconvertible(L"\"\"", L"HWND")}},
    {"StartWithUndefined", L"Start", {none()}, {unconvertible(L"undefined", L"HWND")}},
    {"StartWithAFloat", L"Start", {real(2.5f)}, {unconvertible(L"2.5", L"HWND")}},
    {"StartWithMinusOne", L"Start", {num(-1)}, {L"true", L"TrackBars", L"0"}},
    {"StartWithAHugeHandle", L"Start", {pointer(hugePointer)}, {L"true", L"TrackBars", L"0"}},
    {"StartWithExtraArguments", L"Start", {mainWindow(), str(L"ignored"), none()}, {L"true", L"TrackBars", L"2"}},
    // StartClient(main: window, client: string), DisposeClient(client: string)
    {"StartClientWithoutItsName", L"StartClient", {mainWindow()}, {error(outOfRange)}},
    {"StartClientWithAnEmptyName", L"StartClient", {mainWindow(), str(L"")}, {L"true"}},
    {"StartClientWithALongName", L"StartClient", {mainWindow(), longText(L'c')}, {L"true"}},
    {"StartClientWithANonBmpName", L"StartClient", {mainWindow(), str(nonBmp)}, {L"true"}},
    {"StartClientWithAnUndefinedName", L"StartClient", {mainWindow(), none()}, {unconvertible(L"undefined", L"String")}},
    {"StartClientWithANumberAsName", L"StartClient", {mainWindow(), num(-1)}, {unconvertible(L"-1", L"String")}},
    {"DisposeClientWithoutArguments", L"DisposeClient", {}, {error(outOfRange)}},
    {"DisposeClientWithAnEmptyName", L"DisposeClient", {str(L"")}, {L"OK", L"ClientCount", L"0"}},
    {"DisposeClientWithALongName", L"DisposeClient", {longText(L'c')}, {L"OK"}},
    {"DisposeClientWithUndefined", L"DisposeClient", {none()}, {unconvertible(L"undefined", L"String")}},
    {"DisposeWithExtraArguments", L"Dispose", {num(5)}, {L"OK"}},
    {"PostWithExtraArguments", L"Post", {str(L"x")}, {L"OK"}},
    // SetPickLocks(token: string, handles: string): pieces between "|" are decimal animatable handles.
    {"SetPickLocksWithoutHandles", L"SetPickLocks", {str(L"t")}, {error(outOfRange)}},
    {"SetPickLocksWithEmptyTexts", L"SetPickLocks", {str(L"t"), str(L"")}, {L"OK", L"PickToken", L"\"t\""}},
    {"SetPickLocksWithOnlySeparators", L"SetPickLocks", {str(L"t"), str(L"|||")}, {L"OK", L"PickToken", L"\"t\""}},
    {"SetPickLocksWithCommas", L"SetPickLocks", {str(L"t"), str(L",,,")}, {error(nodeUnavailable), L"PickToken", L"\"\""}},
    {"SetPickLocksPastSixtyFourBits", L"SetPickLocks", {str(L"t"), str(L"18446744073709551616")}, {error(nodeUnavailable)}},
    {"SetPickLocksWithMinusOne", L"SetPickLocks", {str(L"t"), str(L"-1")}, {error(nodeUnavailable)}},
    {"SetPickLocksWithALongNumber", L"SetPickLocks", {str(L"t"), longText(L'9')}, {error(nodeUnavailable)}},
    {"SetPickLocksWithLongSeparators", L"SetPickLocks", {str(L"t"), longText(L'|')}, {L"OK", L"PickToken", L"\"t\""}},
    {"SetPickLocksWithALongToken", L"SetPickLocks", {longText(L't'), str(L"")}, {L"OK"}},
    {"SetPickLocksWithANonBmpToken", L"SetPickLocks", {str(nonBmp), plainText()}, {L"OK", L"PickToken", L"\"" + nonBmp + L"\""}},
    {"SetPickLocksOnAControllersHandle", L"SetPickLocks", {str(L"t"), controllerText()}, {error(nodeUnavailable)}},
    {"SetPickLocksWithAnUndefinedToken", L"SetPickLocks", {none(), str(L"")}, {unconvertible(L"undefined", L"String")}},
    {"SetPickLocksWithNumberHandles", L"SetPickLocks", {str(L"t"), num(5)}, {unconvertible(L"5", L"String")}},
    // CapturePose(root: string, chosen: string, time: integer, legs: Boolean)
    {"CapturePoseWithThreeArguments", L"CapturePose", {rootText(), str(L""), num(0)}, {error(outOfRange)}},
    {"CapturePoseOfAnEmptyRoot", L"CapturePose", {str(L""), str(L""), num(0), truth(false)}, {error(nodeUnavailable)}},
    {"CapturePoseOfNothingChosen", L"CapturePose", {rootText(), str(L""), num(0), truth(false)}, {L"#($ROOT, 0, #())"}},
    {"CapturePoseOfCommas", L"CapturePose", {rootText(), str(L",,,"), num(0), truth(false)}, {error(nodeUnavailable)}},
    {"CapturePoseOfBars", L"CapturePose", {rootText(), str(L"|||"), num(0), truth(false)}, {error(nodeUnavailable)}},
    {"CapturePosePastSixtyFourBits", L"CapturePose", {str(L"18446744073709551616"), str(L""), num(0), truth(false)},
     {error(nodeUnavailable)}},
    {"CapturePoseOfMinusOne", L"CapturePose", {rootText(), str(L"-1"), num(0), truth(false)}, {error(nodeUnavailable)}},
    {"CapturePoseOfALongList", L"CapturePose", {rootText(), longText(L','), num(0), truth(false)}, {error(nodeUnavailable)}},
    {"CapturePoseOfNonBmpText", L"CapturePose", {str(nonBmp), str(L""), num(0), truth(false)}, {error(nodeUnavailable)}},
    {"CapturePoseOfANodeWithoutBiped", L"CapturePose", {plainText(), str(L""), num(0), truth(false)},
     {error(L"C++ native Biped key interface unavailable")}},
    {"CapturePoseAtAFloatTime", L"CapturePose", {rootText(), str(L""), real(2.75f), truth(false)}, {L"#($ROOT, 2, #())"}},
    {"CapturePoseAtTheLeastTime", L"CapturePose", {rootText(), str(L""), num(INT_MIN), truth(false)},
     {L"#($ROOT, -2147483648, #())"}},
    {"CapturePoseAtAFloatPastIntegers", L"CapturePose", {rootText(), str(L""), real(1e10f), truth(false)},
     {unconvertible(L"1e+10", L"Integer")}},
    {"CapturePoseAtAHugeTime", L"CapturePose", {rootText(), str(L""), pointer(hugePointer), truth(false)},
     {unconvertible(hugeShown, L"Integer")}},
    {"CapturePoseWithUndefinedLegs", L"CapturePose", {rootText(), str(L""), num(0), none()},
     {unconvertible(L"undefined", L"Boolean")}},
    {"CapturePoseWithANumberForLegs", L"CapturePose", {rootText(), spineText(), num(0), num(7)},
     {error(L"C++ key scope outside allowed Biped parts")}},
    {"CapturePoseWithANumberForText", L"CapturePose", {num(1), str(L""), num(0), truth(false)}, {unconvertible(L"1", L"String")}},
    // CommitPose(pose: script value, mask: integer)
    {"CommitPoseWithoutMask", L"CommitPose", {capture()}, {error(outOfRange)}},
    {"CommitPoseOfUndefined", L"CommitPose", {none(), num(0)}, {error(invalidCapture)}},
    {"CommitPoseOfText", L"CommitPose", {str(L"|||"), num(0)}, {error(invalidCapture)}},
    {"CommitPoseOfAnEmptyArray", L"CommitPose", {emptyArray(), num(0)}, {error(invalidCapture)}},
    {"CommitPoseWithMaskFour", L"CommitPose", {capture(), num(4)}, {error(invalidCapture)}},
    {"CommitPoseWithMaskMinusOne", L"CommitPose", {capture(), num(-1)}, {error(invalidCapture)}},
    {"CommitPoseWithAFloatMask", L"CommitPose", {capture(), real(2.5f)}, {L"OK"}},
    {"CommitPoseWithAHugeMask", L"CommitPose", {capture(), pointer(hugePointer)}, {unconvertible(hugeShown, L"Integer")}},
    {"CommitPoseOfAnUndefinedRoot", L"CommitPose", {poseWith([](auto&) { return static_cast<Value*>(&undefined); }, zero, noRows), num(0)},
     {unconvertible(L"undefined", L"IntegerPtr")}},
    {"CommitPoseOfRootMinusOne", L"CommitPose", {poseWith([](auto& t) { return t.hold(IntegerPtr::intern(-1)); }, zero, noRows), num(0)},
     {error(L"C++ captured Biped root unavailable")}},
    {"CommitPoseOfAPlainRoot", L"CommitPose",
     {poseWith([](auto& t) { return t.hold(IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(t.plain)))); }, zero, noRows), num(0)},
     {error(L"C++ captured Biped key interface unavailable")}},
    {"CommitPoseAtATextTime", L"CommitPose", {poseWith(handleOfRoot, [](auto& t) { return t.hold(new String(L"5")); }, noRows), num(0)},
     {unconvertible(L"\"5\"", L"Integer")}},
    {"CommitPoseOfARowThatIsNoArray", L"CommitPose",
     {poseWith(handleOfRoot, zero, [](auto& t) { return std::vector<Value*>{t.hold(Integer::intern(5))}; }), num(0)},
     {error(L"C++ invalid captured key row")}},
    {"CommitPoseOfANegativeLink", L"CommitPose",
     {poseWith(handleOfRoot, zero, [](auto& t) {
        // Part 8 with link 0 is expected to raise no scope error in the text matrix row below, so
        // here the link of -1 is what gets refused.
        return std::vector<Value*>{t.row(t.hold(Integer::intern(8)), t.hold(Integer::intern(-1)), t.identity())};
      }), num(0)},
     {error(L"C++ captured key scope invalid")}},
    {"CommitPoseOfAPartPastIntegers", L"CommitPose",
     {poseWith(handleOfRoot, zero, [](auto& t) {
        // 2^40 is 1099511627776 and its low 32 bits are all zero. Mere truncation would turn it
        // into part 0 without a word, so the row insists on a conversion error. The shift needs
        // INT_PTR{1}, as a plain int has no bit 40.
        return std::vector<Value*>{t.row(t.hold(IntegerPtr::intern(INT_PTR{1} << 40)), t.hold(Integer::intern(0)), t.identity())};
      }), num(0)},
     {unconvertible(L"1099511627776", L"Integer")}},
    {"CommitPoseOfATextMatrix", L"CommitPose",
     {poseWith(handleOfRoot, zero, [](auto& t) {
        // The part and the link are plain integers here, so the conversion error has to name
        // Matrix3.
        return std::vector<Value*>{t.row(t.hold(Integer::intern(8)), t.hold(Integer::intern(0)), t.hold(new String(L"m")))};
      }), num(0)},
     {unconvertible(L"\"m\"", L"Matrix3")}},
    // The window functions: false for anything that is no window of this process.
    {"ApplyPoseEllipseWithoutArguments", L"ApplyPoseEllipse", {}, {error(outOfRange)}},
    {"ApplyPoseEllipseOfText", L"ApplyPoseEllipse", {str(L"")}, {unconvertible(L"\"\"", L"HWND")}},
    {"ApplyPoseEllipseOfMinusOne", L"ApplyPoseEllipse", {num(-1)}, {L"false"}},
    {"ApplyPoseEllipseOfAHugeHandle", L"ApplyPoseEllipse", {pointer(hugePointer)}, {L"false"}},
    {"ClearPoseEllipseOfZero", L"ClearPoseEllipse", {num(0)}, {L"false"}},
    {"ClearPoseEllipseOfUndefined", L"ClearPoseEllipse", {none()}, {unconvertible(L"undefined", L"HWND")}},
    {"ApplyLegacySliderWithOneWindow", L"ApplyLegacySlider", {mainWindow()}, {error(outOfRange)}},
    {"ApplyLegacySliderOfMinusOnes", L"ApplyLegacySlider", {num(-1), num(-1)}, {L"false"}},
    {"ApplyLegacySliderWithATextAnchor", L"ApplyLegacySlider", {mainWindow(), str(L"x")}, {unconvertible(L"\"x\"", L"HWND")}},
    {"RefreshTrackBarsWithExtraArguments", L"RefreshTrackBars", {none()}, {L"OK"}},
    // BatchSpineUpdates(root, fn, rotations): script values
    {"BatchSpineUpdatesWithTwoArguments", L"BatchSpineUpdates", {rootNode(), echo()}, {error(outOfRange)}},
    {"BatchSpineUpdatesOfAnUndefinedRoot", L"BatchSpineUpdates", {none(), echo(), num(0)},
     {unconvertible(L"undefined", L"MAXNode")}},
    {"BatchSpineUpdatesOfAHandleText", L"BatchSpineUpdates", {rootText(), echo(), num(0)}, {L"error: Unable to convert: \"$ROOT\" to type: MAXNode"}},
    {"BatchSpineUpdatesWithAnUndefinedFunction", L"BatchSpineUpdates", {rootNode(), none(), num(0)},
     {error(L"Call needs function or class, got: undefined")}},
    {"BatchSpineUpdatesWithANumberAsFunction", L"BatchSpineUpdates", {rootNode(), num(-1), num(0)},
     {error(L"Call needs function or class, got: -1")}},
    {"BatchSpineUpdatesHandsOnAnyRotations", L"BatchSpineUpdates", {rootNode(), echo(), str(nonBmp)}, {L"\"" + nonBmp + L"\""}},
    // The font functions
    {"FontApplyWithoutArguments", L"FontApply", {}, {error(outOfRange)}},
    {"FontApplyOfMinusOne", L"FontApply", {num(-1)}, {L"false", L"FontCount", L"0"}},
    {"FontApplyOfText", L"FontApply", {str(L"|||")}, {unconvertible(L"\"|||\"", L"HWND")}},
    {"FontStartWithExtraArguments", L"FontStart", {none(), num(-1)}, {L"true"}},
    {"FontEndScopeWithoutABeginning", L"FontEndScope", {}, {L"OK", L"FontScopeDepth", L"0"}},
    {"FontQtHandlesWithExtraArguments", L"FontQtHandles", {str(L"")}, {L"#()"}},
    // SetCompatMask(mask: integer): the seven switches of the number
    {"SetCompatMaskWithoutArguments", L"SetCompatMask", {}, {error(outOfRange)}},
    {"SetCompatMaskOfMinusOne", L"SetCompatMask", {num(-1)}, {L"OK", L"CompatMask", L"127"}},
    {"SetCompatMaskOfTheLeastInteger", L"SetCompatMask", {num(INT_MIN)}, {L"OK", L"CompatMask", L"0"}},
    {"SetCompatMaskOfAFloat", L"SetCompatMask", {real(2.5f)}, {L"OK", L"CompatMask", L"2"}},
    {"SetCompatMaskOfText", L"SetCompatMask", {str(L"18446744073709551616")}, {unconvertible(L"\"18446744073709551616\"", L"Integer")}},
    {"SetCompatMaskOfAHugeNumber", L"SetCompatMask", {pointer(hugePointer)}, {unconvertible(hugeShown, L"Integer"), L"CompatMask", L"63"}},
    // The constants take no arguments and ignore any.
    {"YearWithExtraArguments", L"Year", {str(L""), none()}, {L"2027"}},
    {"NativeBuildWithExtraArguments", L"NativeBuild", {longText(L'x')}, {L"138"}},
    {"ClientCountWithExtraArguments", L"ClientCount", {num(-1)}, {L"0"}},
};
// clang-format on

std::wstring shownWithRoot(std::wstring shown, const std::wstring& root) {
  // The root's handle is known only when the test runs, so the table writes $ROOT for it. With
  // handle 12, "#($ROOT, 0, #())" becomes "#(12, 0, #())". Searching from the start again ends
  // because a handle is only digits and never brings the mark back.
  for (size_t at = shown.find(L"$ROOT"); at != std::wstring::npos; at = shown.find(L"$ROOT")) shown.replace(at, 5, root);
  return shown;
}

// Each row in a fresh host: what it calls, the result or error, and the property it names afterwards.
TEST_P(BridgeArgumentsTest, GivesTheHostsErrorOrTheDocumentedResult) {
  const Row& row = GetParam();
  std::vector<Value*> arguments;
  // Built outside the try block: an exception from making an argument, such as a failing
  // CapturePose, fails the test and is not mistaken for the outcome of the call.
  for (const Argument& argument : row.arguments) arguments.push_back(argument(*this));
  std::wstring shown;
  try {
    Value* result = nullptr;
    // The length of a braced list is fixed where it is written, so each number of arguments needs
    // a case of its own.
    switch (arguments.size()) {
      case 0: result = call(row.function); break;
      case 1: result = call(row.function, {arguments[0]}); break;
      case 2: result = call(row.function, {arguments[0], arguments[1]}); break;
      case 3: result = call(row.function, {arguments[0], arguments[1], arguments[2]}); break;
      // Stands for exactly four arguments. A row with five would lose its last one here, so longer
      // rows need another case.
      default: result = call(row.function, {arguments[0], arguments[1], arguments[2], arguments[3]}); break;
    }
    shown = result->to_display_string();
  } catch (const HostScriptException& failure) {
    // Both exception types are brought to the same form, so a row states only the text and not the
    // type. An exception of another type leaves the test body and fails the test.
    shown = error(failure.message());
  } catch (const HostSDK::Util::Exception& failure) {
    shown = error(failure.GetMessage());
  }
  const std::wstring root = std::to_wstring(Animatable::GetHandleByAnim(rig->root()));
  EXPECT_EQ(shownWithRoot(row.expected.shown, root), shown);
  // Read after failed calls as well, to pin down what they leave behind: SetPickLocks with ",,,"
  // must leave PickToken empty, and a mask too big for an integer must leave CompatMask at 63.
  if (!row.expected.property.empty()) {
    EXPECT_EQ(row.expected.propertyShown, readBack(row.expected.property)->to_display_string()) << "afterwards";
  }
}

// The row's name becomes the last part of the test's name, so it must be unique in the table and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, BridgeArgumentsTest, ::testing::ValuesIn(rows),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
