/*
 * Writes a random but plausible session as scenario lines, all drawn from one seeded random
 * engine. A writer object keeps a model of the world its lines have made so far (windows, nodes,
 * rig parts, functions, saved poses), and each maker draws names from that model, appends a line
 * and updates it, so that later steps mostly refer to things that exist. Setup steps come first,
 * then a weighted draw picks a maker again and again. The model is only as good as its upkeep: a
 * maker that creates or closes something without recording it makes later lines wrong. The same
 * table of makers tells which of the harness's step kinds have none.
 */
#include "session_generator.h"

#include <algorithm>
#include <random>
#include <set>

#include "step_kinds.h"

namespace {

struct NamedWindow {
  std::string name;
  std::string parent;  // empty for a top-level window
  // False for windows that the makers rely on, such as main, viewport1 and trackbar1; close()
  // passes them over.
  bool closable = false;
  // Closed windows stay in the list with this false, so that anyWindow can still name one and
  // calls get tried on a window that is gone.
  bool live = true;
};

struct SceneNode {
  std::string name;
  bool controlled = true;  // has a transform controller (cycle needs one)
};

// A body node of the rig.
struct RigPart {
  std::string name;
  int part = 0;
  int link = 0;
};

// Parts whose rows a capture accepts with legs true, and with legs false.
bool legPart(int part) { return part == 4 || part == 5; }
// The rig's root is recorded with part 12, so once there is a rig, a capture with legs false has
// at least one suitable part.
bool bodyPart(int part) { return part == 8 || part == 12; }

// Which script answers may post a notification: an answer that posts the notification it answers keeps
// the message loop busy for ever (the harness stops such a step), so a session lets answers post only
// one kind, never from the event that kind raises.
enum class Posting { errorNotifications, trackBarRefreshes, nothing };

// bridgeCall compares these two with the event being answered: an answer to 6 never gets Post, and
// an answer to 10 never gets RefreshTrackBars.
constexpr int errorNotificationEvent = 6;
constexpr int trackEditEvent = 10;

// clang-format off
const std::vector<std::string> keys{
    "K", "J", "A", "1", "Ctrl+K", "Shift+K", "Alt+K", "Ctrl+Shift+K", "Left", "Right", "Up", "Down", "Escape",
    "Enter", "Space", "Tab", "Delete", "Backspace", "Home", "End", "F5", "F10", "Ctrl+F5", "Shift+Alt+F12"};
const std::vector<std::string> plainKeys{"K", "J", "A", "Left", "Right", "Escape", "Space", "F5"};
const std::vector<std::string> modifiers{"Shift", "Ctrl", "Alt", "Ctrl+Shift", "Shift+Alt"};
const std::vector<std::string> commands{"40015", "40138", "40141", "40142", "40193", "40194", "50000", "40800"};
const std::vector<std::string> actionItems{"40015", "40123", "40193", "40800", "50000", "0", "-7"};
const std::vector<std::string> switches{"NativeAccepted", "COMArmed", "WorldArmed", "CopyBlocked",
                                        "NativeShortcuts", "NativeNavigation", "CompatGesture"};
const std::vector<std::string> properties{
    "NativeShortcuts", "NativeNavigation", "NativeAccepted", "COMArmed", "WorldArmed", "CopyBlocked", "COMCanceled",
    "WorldCanceled", "NativeCommand", "TrackBars", "ButtonParents", "PickToken", "PickError", "ShortcutError",
    "CompatMask", "CompatTime", "CompatGesture"};
// Mixes small masks, single bits and combinations with the edges of 32 bits: -1 and 4294967295 are
// the same 32 bits, read as signed and as unsigned.
const std::vector<std::string> compatMasks{"63", "127", "0", "1", "2", "8", "16", "32", "48", "55", "64", "255", "-1",
                                           "4294967295"};
// Texts that are no node handle list, or only nearly one.
const std::vector<std::string> oddHandleTexts{
    "\"\"", "\" \"", "\",\"", "\",,,\"", "\"|||\"", "\"-1\"", "\"0\"", "\"18446744073709551616\"",
    "\"99999999999999999999999\"", "\"abc\"", "\"12abc\"", "\" 42\"", "\"\\t7\"", "\"1,2,3\"", "\"\xF0\x9F\x98\x80\"",
    "\"\xF0\x9D\x84\x9E,\xF0\x9D\x84\x9E\"", "\"1073741824\"", "\"1073741840\"", "\"4294967296\"", "\"+5\""};
// Values of many types, for use where a call expects something in particular: numbers including
// both ends of a signed 32-bit integer, undefined, text, a matrix and a window.
const std::vector<std::string> oddValues{"5", "-1", "0", "2.5", "undefined", "true", "\"text\"", "identity",
                                         "translate:1,2,3", "window:main", "2147483647", "-2147483648"};
const std::vector<std::string> faults{"SetSubclass", "PostMessage", "SetHook", "AddHandler", "EnumWindows",
                                      "CopyAccel", "SetWindowRgn", "CreateRgn", "GetDC", "CreateFont",
                                      "DeleteObject", "TempPath", "FileOpen", "CreateWindow", "RegisterClass",
                                      "CreateInstance"};
// Faults of calls the harness's own steps make too: once one may be pending, no later step makes windows,
// sizes them, adds accelerators or nodes.
const std::set<std::string> sharedFaults{"CreateWindow", "RegisterClass", "GetDC", "CreateFont", "DeleteObject",
                                         "EnumWindows", "CreateInstance"};
const std::vector<std::string> controlClasses{"Static", "Button", "Edit", "ComboBox", "ListBox", "msctls_trackbar32",
                                              "RichEdit20W", "msctls_statusbar32", "CustEdit", "CustButton"};
const std::vector<std::string> windowClasses{"ViewPanel", "ViewportWindow", "TrackBar", "HostPanel", "Qt5QWindowIcon",
                                             "SessionWindow"};
// Pairs the word written in a part step with the number the model keeps, since capture chooses
// parts by number.
struct BipedPart {
  const char* word;
  int id;  // the host Biped library's number
};
// Digits name a part by its number, so "4" is the same part as "left-leg" and the check for
// duplicates has to compare ids, not words. Number 99 suits neither kind of capture, so it turns
// up only in those that may fail.
const std::vector<BipedPart> bipedParts{{"spine", 8},    {"left-leg", 4}, {"right-leg", 5}, {"left-arm", 1},
                                        {"right-arm", 2}, {"head", 3},    {"vertical", 12}, {"4", 4},
                                        {"8", 8},         {"99", 99}};
// clang-format on

class SessionWriter {
 public:
  // The seed decides the whole session. The standard leaves the distributions' algorithms to the
  // library, so another standard library may write a different session for the same seed.
  explicit SessionWriter(std::uint64_t seed) : random_(seed) {}

  // Meant to be called once per writer, as the lines and the model only ever grow.
  std::vector<std::string> write();

  using Maker = void (SessionWriter::*)();
  // One row of the draw. The kind has to be spelled as in the harness's step table, where
  // stepKindsNotGenerated looks it up. The weight is relative to the sum of all weights, and a
  // weight of 0 keeps a maker out of the draw.
  struct StepMaker {
    const char* kind;
    int weight;
    Maker make;
  };
  static const std::vector<StepMaker>& makers();

 private:
  bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
  // Both ends are included, so between(0, 9) has ten outcomes and the switches below need a case
  // or a default for each.
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <class Item>
  const Item& pick(const std::vector<Item>& items) {
    // The list must not be empty, as the range would then run from 0 to -1, which the distribution
    // does not allow. Callers check first or draw from lists that always hold something.
    return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
  }
  std::string number(int low, int high) { return std::to_string(between(low, high)); }
  // One counter serves all prefixes, so names are unique but have gaps: N1, N2, P3, w4. A name
  // drawn for a part that is then dropped leaves a gap too.
  std::string fresh(const char* prefix) { return prefix + std::to_string(++counter_); }
  void add(std::string line) { lines_.push_back(std::move(line)); }

  // The world the steps so far made.
  std::vector<std::string> liveWindows(bool withClosed = false) const;
  // Never short of a choice once ui() has run, because main and a few others are not closable.
  std::string liveWindow() { return pick(liveWindows()); }
  // May name a window that is already closed. It is used for the arguments of calls, while steps
  // that act on windows themselves draw from the live ones.
  std::string anyWindow() { return pick(liveWindows(true)); }
  std::string viewport();
  std::string trackBar();
  std::string inputWindow();
  // Also guards the steps that make nodes and accelerators and that resize. A pending fault could
  // otherwise strike the harness's own call, and the step would fail through no doing of the
  // plug-in.
  bool windowsMayBeMade() const { return !sharedFaultInjected_; }
  void addWindow(const std::string& name, const std::string& parent, bool closable = true) {
    windows_.push_back({name, parent, closable, true});
  }
  void closeWindow(const std::string& name);
  std::vector<std::string> controlledNodes() const;
  std::string handleList();
  std::string pointIn(const std::string& window);
  std::string mouseWords(const std::string& window, double point, double right, double modified);

  // Words for arguments and answers.
  std::string bridgeCall(bool inAnswer, int answeredEvent);
  std::string capture(bool inAnswer);
  std::string answer(const std::string& global, int key);
  std::string usualAnswer(int code);
  std::string primitiveCall();
  std::string gatedKey();
  std::string scriptValue();

  // One maker per step kind of the harness's table.
  void node();
  void biped();
  void part();
  void select();
  void mode();
  void time();
  void place();
  void hitArea();
  void accelerator();
  void accelerators();
  void ui();
  void dialog();
  void control();
  void window();
  void qt();
  void foreign();
  void resize();
  void close();
  void focus();
  void on();
  void function();
  void global();
  void call();
  void get();
  void set();
  void primitive();
  void pump();
  void key();
  void keyDown();
  void keyUp();
  void repeat();
  void click();
  void doubleClick();
  void press();
  void release();
  void move();
  void drag();
  void execute();
  void transform();
  void cycle();
  void fail();

  std::mt19937_64 random_;
  std::vector<std::string> lines_;
  std::vector<NamedWindow> windows_;
  std::vector<SceneNode> nodes_;
  bool rig_ = false;  // the rig Bip001 exists
  // Holds at most one entry for each pair of part and link; part() drops a second one.
  std::vector<RigPart> parts_;
  // Names without repeats, although a function may be defined several times.
  std::vector<std::string> functions_;
  // Only poses from captures that should succeed, so that a commit can refer to them by name.
  std::vector<std::string> savedPoses_;
  std::vector<std::string> clients_{"tool", "other"};
  // Keys are not taken out when released, so a key can be released twice or released long after
  // its press.
  std::vector<std::string> heldKeys_;
  std::vector<std::string> acceleratorKeys_;
  // Drawn once per session in write(), before the first answer is made. Were it to change midway,
  // two answers could each post the notification that the other one answers and keep each other
  // going.
  Posting posting_ = Posting::nothing;
  // Never goes back to false: the model does not know when the injected failures have been used
  // up.
  bool sharedFaultInjected_ = false;
  int counter_ = 0;
};

// Both the random draw and the check for missing step kinds read this table, so a maker added here
// is drawn and counted as covered at once.
const std::vector<SessionWriter::StepMaker>& SessionWriter::makers() {
  // clang-format off
  static const std::vector<StepMaker> table{
      {"node", 3, &SessionWriter::node},          {"biped", 1, &SessionWriter::biped},
      {"part", 2, &SessionWriter::part},          {"select", 4, &SessionWriter::select},
      {"mode", 2, &SessionWriter::mode},          {"time", 1, &SessionWriter::time},
      {"place", 3, &SessionWriter::place},        {"hit-area", 1, &SessionWriter::hitArea},
      {"accelerator", 2, &SessionWriter::accelerator}, {"accelerators", 1, &SessionWriter::accelerators},
      {"ui", 0, &SessionWriter::ui},              {"dialog", 1, &SessionWriter::dialog},
      {"control", 1, &SessionWriter::control},    {"window", 1, &SessionWriter::window},
      {"qt", 1, &SessionWriter::qt},              {"foreign", 1, &SessionWriter::foreign},
      {"resize", 1, &SessionWriter::resize},      {"close", 1, &SessionWriter::close},
      {"focus", 3, &SessionWriter::focus},        {"on", 8, &SessionWriter::on},
      {"function", 1, &SessionWriter::function},  {"global", 2, &SessionWriter::global},
      {"call", 12, &SessionWriter::call},         {"get", 2, &SessionWriter::get},
      {"set", 5, &SessionWriter::set},            {"primitive", 1, &SessionWriter::primitive},
      {"pump", 4, &SessionWriter::pump},          {"key", 6, &SessionWriter::key},
      {"keydown", 2, &SessionWriter::keyDown},    {"keyup", 2, &SessionWriter::keyUp},
      {"repeat", 2, &SessionWriter::repeat},      {"click", 6, &SessionWriter::click},
      {"doubleclick", 2, &SessionWriter::doubleClick}, {"press", 7, &SessionWriter::press},
      {"release", 6, &SessionWriter::release},    {"move", 5, &SessionWriter::move},
      {"drag", 8, &SessionWriter::drag},          {"execute", 3, &SessionWriter::execute},
      {"transform", 3, &SessionWriter::transform}, {"cycle", 1, &SessionWriter::cycle},
      {"fail", 2, &SessionWriter::fail},
  };
  // clang-format on
  return table;
}

std::vector<std::string> SessionWriter::write() {
  // The range has to match the number of enumerators in Posting; a fourth kind would need 3 as the
  // upper end.
  posting_ = static_cast<Posting>(between(0, 2));
  // Has to come first, since nearly all the other makers pick a window or a viewport from the
  // model.
  ui();
  // At least one node is certain. handleList and scriptValue pick from the nodes without checking,
  // so a session without nodes would break them.
  for (int count = between(1, 4); count > 0; --count) node();
  if (chance(0.6)) {
    biped();
    for (int count = between(1, 4); count > 0; --count) part();
  }
  for (int count = between(0, 3); count > 0; --count) place();
  for (int count = between(0, 3); count > 0; --count) accelerator();
  if (chance(0.3)) function();
  // These three codes are the ones whose usual answer switches something on, and having them from
  // the start lets gestures get past their first stage more often.
  for (int code : {1, 5, 7}) {
    if (chance(0.5)) add("on event " + std::to_string(code) + " " + usualAnswer(code));
  }
  for (int count = between(0, 3); count > 0; --count) on();
  if (chance(0.5)) select();
  // The sessions left over reach their random steps without a Start, unless a later call step
  // makes one.
  if (chance(0.85)) add("call Start window:main");
  if (chance(0.5)) add("set NativeShortcuts true");
  if (chance(0.2)) add("set NativeNavigation true");
  if (chance(0.5)) add("focus " + viewport());

  // The weights add up to 120 at present, so call, with 12, is one draw in ten.
  int total = 0;
  for (const StepMaker& maker : makers()) total += maker.weight;
  // Counts draws, not lines: a maker whose preconditions do not hold returns without adding a
  // step.
  for (int count = between(15, 75); count > 0; --count) {
    int choice = between(0, total - 1);
    for (const StepMaker& maker : makers()) {
      // Takes weights off the draw until it falls below zero. A draw of 5 becomes 2 after node
      // (3), 1 after biped (1) and -1 after part (2), so part is made. A weight of 0 cannot bring
      // it below zero, which is why ui is never chosen.
      if ((choice -= maker.weight) < 0) {
        (this->*maker.make)();
        break;
      }
    }
  }
  return lines_;
}

std::vector<std::string> SessionWriter::liveWindows(bool withClosed) const {
  std::vector<std::string> names;
  for (const NamedWindow& window : windows_) {
    if (window.live || withClosed) names.push_back(window.name);
  }
  return names;
}

std::string SessionWriter::viewport() {
  std::vector<std::string> found;
  for (const NamedWindow& window : windows_) {
    // Goes by the start of the name, so a window from another maker must not get a name that
    // begins like this; the prefixes used with fresh() do not.
    if (window.live && window.name.rfind("viewport", 0) == 0) found.push_back(window.name);
  }
  return pick(found);  // viewport1 never closes
}

std::string SessionWriter::trackBar() {
  std::vector<std::string> found;
  for (const NamedWindow& window : windows_) {
    if (window.live && window.name.rfind("trackbar", 0) == 0) found.push_back(window.name);
  }
  return pick(found);  // trackbar1 never closes
}

// Input goes mostly where the plug-in watches it: viewports and track bars.
std::string SessionWriter::inputWindow() {
  // Half the draws go to a viewport, six in twenty to a track bar, one to the button while it
  // lives, and the rest to any live window.
  const int where = between(0, 19);
  if (where < 10) return viewport();
  if (where < 16) return trackBar();
  if (where < 17 && std::any_of(windows_.begin(), windows_.end(), [](const NamedWindow& w) { return w.live && w.name == "button"; })) {
    return "button";
  }
  return liveWindow();
}

// Marks the window and all its descendants as closed, as closing a parent takes its children
// along.
void SessionWriter::closeWindow(const std::string& name) {
  std::set<std::string> closing{name};
  // Repeats until a pass finds nothing new, so the result does not depend on the order of the
  // list. If trackbar2 has the child c5 and that the child w6, the first pass closes all three and
  // the second, finding no more, ends the loop.
  for (bool grew = true; grew;) {
    grew = false;
    for (NamedWindow& window : windows_) {
      // Top-level windows have an empty parent, which never matches, because the set holds only
      // names of windows.
      if (window.live && (closing.count(window.name) || closing.count(window.parent))) {
        grew = grew || !closing.count(window.name);
        closing.insert(window.name);
        window.live = false;
      }
    }
  }
}

std::vector<std::string> SessionWriter::controlledNodes() const {
  std::vector<std::string> names;
  for (const SceneNode& node : nodes_) {
    if (node.controlled) names.push_back(node.name);
  }
  return names;
}

// Node names separated by commas or bars, with empty pieces now and then.
std::string SessionWriter::handleList() {
  std::string list;
  for (int count = between(1, 3); count > 0; --count) {
    // The first piece gets a separator in front only one time in ten, later pieces always. With
    // the extra commas this gives lists such as "handles:N1,,N2|N1,", where a node may also appear
    // twice.
    if (!list.empty() || chance(0.1)) list += chance(0.8) ? "," : "|";
    if (chance(0.1)) list += ",";
    list += pick(nodes_).name;
  }
  if (chance(0.1)) list += ",";
  return "handles:" + list;
}

std::string SessionWriter::pointIn(const std::string& window) {
  const bool trackBar = window.rfind("trackbar", 0) == 0;
  // The ranges begin at -5, so now and then a coordinate is negative.
  return number(-5, trackBar ? 810 : 410) + " " + number(-5, trackBar ? 45 : 310);
}

// Any kind of value a script could hand over: a window that may be closed, a node, a function, or,
// two times in five, one of the odd values.
std::string SessionWriter::scriptValue() {
  switch (between(0, 4)) {
    case 0: return "window:" + anyWindow();
    case 1: return "node:" + pick(nodes_).name;
    case 2: return functions_.empty() ? "undefined" : "fn:" + pick(functions_);
    default: return pick(oddValues);
  }
}

std::string SessionWriter::bridgeCall(bool inAnswer, int answeredEvent) {
  // Answers to input and action callbacks pass 0 as the event, which equals neither constant, so
  // they may post whatever kind the session allows.
  const bool mayPost = posting_ == Posting::errorNotifications && answeredEvent != errorNotificationEvent;
  const bool mayRefresh = posting_ == Posting::trackBarRefreshes && answeredEvent != trackEditEvent;
  switch (between(0, 29)) {
    case 0:
    case 1: return "Start window:main";
    case 2: return "Start window:" + anyWindow();
    case 3: return "Dispose";
    case 4: return "StartClient window:main \"" + pick(clients_) + "\"";
    case 5: return "DisposeClient \"" + pick(clients_) + "\"";
    // A call step outside an answer runs once and may post in any session. In an answer that may
    // not, a harmless query takes the place, so the case still yields a valid call: with error
    // notifications allowed, an answer to event 5 gets Post and one to event 6 gets ClientCount.
    case 6: return (mayPost || !inAnswer) ? "Post" : "ClientCount";
    case 7: return (mayRefresh || !inAnswer) ? "RefreshTrackBars" : "FontCount";
    case 8: return "SetCompatMask " + pick(compatMasks);
    case 9: return "SetPickLocks \"tool\" " + (chance(0.5) ? handleList() : pick(oddHandleTexts));
    case 10: return "SetPickLocks " + pick(oddHandleTexts) + " " + pick(oddHandleTexts);
    case 11: return capture(inAnswer);
    case 12: {
      // The dollar sign refers to a pose saved by an earlier capture. Without a saved one, or
      // three times in ten, the argument is an odd value instead.
      const std::string pose = !savedPoses_.empty() && chance(0.7) ? "$" + pick(savedPoses_) : pick(oddValues);
      return "CommitPose " + pose + " " + (chance(0.8) ? number(0, 3) : pick(std::vector<std::string>{"4", "-1", "1000"}));
    }
    case 13: return "ApplyPoseEllipse window:" + anyWindow();
    case 14: return "ClearPoseEllipse window:" + anyWindow();
    case 15: return "ApplyLegacySlider window:" + anyWindow() + " window:" + anyWindow();
    case 16: {
      // Mostly a real rig root and a defined function, so that the batch has something to work
      // with; scriptValue fills in when they are missing and sometimes when they are not.
      const std::string root = rig_ && chance(0.8) ? std::string("node:Bip001") : scriptValue();
      const std::string function = !functions_.empty() && chance(0.8) ? "fn:" + pick(functions_) : scriptValue();
      return "BatchSpineUpdates " + root + " " + function + " " + scriptValue();
    }
    case 17: return "FontStart";
    case 18: return "FontStop";
    case 19: return "FontBeginScope";
    case 20: return "FontEndScope";
    case 21:
    case 22: return "FontApply window:" + anyWindow();
    case 23: return "FontQtHandles";
    case 24: return pick(std::vector<std::string>{"FontQtDirty", "FontCount", "FontPasses", "FontScopeDepth"});
    case 25: return pick(std::vector<std::string>{"Year", "NativeBuild", "SpineBatchVersion", "ClientCount"});
    // Calls with arguments missing or of the wrong type, to try how the bridge turns them down.
    case 26: return "Start " + pick(oddValues);
    case 27: return pick(std::vector<std::string>{"Start", "SetPickLocks \"x\"", "CapturePose \"1\" \"2\" 3",
                                                  "CommitPose", "ApplyLegacySlider window:main", "SetCompatMask",
                                                  "FontApply", "StartClient window:main", "DisposeClient"});
    case 28: return "StartClient window:main " + pick(oddValues);
    default: return "SetCompatMask " + pick(oddValues);
  }
}

// A capture that cannot fail (the rig's root, parts that suit `legs`) may be saved for a later commit;
// others take odd texts and are not saved.
std::string SessionWriter::capture(bool inAnswer) {
  const bool legs = chance(0.5);
  std::vector<std::string> suited;
  for (const RigPart& part : parts_) {
    // A capture for legs can find no part here, as a rig may have been given none; the saved
    // capture below then passes an empty text.
    if (legs ? legPart(part.part) : bodyPart(part.part)) suited.push_back(part.name);
  }
  const std::string time = " " + number(-10, 200) + (legs ? " true" : " false");
  // Nothing is saved from inside an answer: it runs when its event comes, if at all, so a later
  // commit could refer to a pose that was never taken.
  if (rig_ && !inAnswer && chance(0.5)) {
    std::string chosen = "\"\"";
    if (!suited.empty()) chosen = "handles:" + pick(suited) + (chance(0.5) ? "," + pick(suited) : "");
    const std::string saved = fresh("pose");
    savedPoses_.push_back(saved);
    return "CapturePose handles:Bip001 " + chosen + time + " as " + saved;
  }
  // From here on neither the root nor the parts need to fit, so the capture may be refused and its
  // result gets no name.
  const std::string root = rig_ && chance(0.6) ? std::string("handles:Bip001") : chance(0.5) ? handleList() : pick(oddHandleTexts);
  std::string chosen = pick(oddHandleTexts);
  if (!parts_.empty() && chance(0.6)) chosen = "handles:" + pick(parts_).name + (chance(0.5) ? "," + pick(parts_).name : "");
  return "CapturePose " + root + " " + chosen + time;
}

// The answer a script tool would give to an event: what makes the plug-in go on to the next stage.
std::string SessionWriter::usualAnswer(int code) {
  // Codes 1, 5 and 7 mostly switch on what the next stage looks for, 2 and 8 either read that
  // state or switch it off, and the others only read. Codes 4 and 10 have no case of their own and
  // take the default.
  switch (code) {
    case 1: return chance(0.8) ? "set COMArmed true" : "set COMArmed false";
    case 2: return chance(0.5) ? "get COMArmed" : "set COMArmed false";
    case 3: return "get COMCanceled";
    case 5: return chance(0.8) ? "set NativeAccepted true" : "set NativeAccepted false";
    case 6: return "get PickError";
    case 7: return chance(0.6) ? "set WorldArmed true" : "set CopyBlocked true";
    case 8: return chance(0.5) ? "get WorldArmed" : "set WorldArmed false";
    case 9: return "get WorldCanceled";
    default: return "get TrackBars";
  }
}

std::string SessionWriter::answer(const std::string& global, int key) {
  // Half the answers to events are the usual ones; the other half come from the mix below, which
  // may set, read, call, fail or pump inside the handler.
  if (global == "event" && chance(0.5)) return usualAnswer(key);
  switch (between(0, 9)) {
    case 0:
    case 1:
    case 2: return "set " + pick(switches) + (chance(0.75) ? " true" : " false");
    case 3: return "get " + pick(properties);
    case 4:
    // The event's code goes along so that bridgeCall can keep an answer from posting its own event
    // again.
    case 5: return "call " + bridgeCall(true, global == "event" ? key : 0);
    case 6: return "primitive " + primitiveCall();
    case 7: return "error \"" + std::string(chance(0.5) ? "refused" : "\xF0\x9F\x98\x80") + "\"";
    case 8: return "pump";
    default:
      // Only an input callback gets the write answer, mostly with its own argument as the value.
      if (global == "input") {
        return "write " + std::string(chance(0.5) ? "cachedTM" : "displayOffset") + " " +
               (chance(0.6) ? "argument" : pick(std::vector<std::string>{"identity", "translate:1,2,3"}));
      }
      return "set CompatTime " + number(-5, 300);
  }
}

void SessionWriter::node() {
  if (!windowsMayBeMade()) return;
  const std::string name = fresh("N");
  // Half the nodes are driven, three in ten prs and two in ten plain. The last kind is recorded as
  // having no controller, which keeps cycle away from it.
  const int kind = between(0, 9);
  std::string line = "node " + name + (kind < 5 ? " driven" : kind < 8 ? " prs" : " plain");
  if (!nodes_.empty() && chance(0.2)) line += " parent " + pick(nodes_).name;
  add(line);
  nodes_.push_back({name, kind < 8});
}

void SessionWriter::biped() {
  // A session has at most one rig, with a fixed name that the capture and batch calls rely on.
  if (rig_ || !windowsMayBeMade()) return;
  add("biped Bip001");
  rig_ = true;
  // The root counts both as a node, so that it can be selected, placed or transformed, and as a
  // part, so that body captures can use it.
  nodes_.push_back({"Bip001", true});
  parts_.push_back({"Bip001", 12, 0});  // the root node is the rig's vertical track
}

void SessionWriter::part() {
  if (!rig_ || !windowsMayBeMade()) return;
  const BipedPart& kind = pick(bipedParts);
  const RigPart made{fresh("P"), kind.id, between(0, 3)};
  // Compares number and link: after "left-leg" with link 0, a draw of "4" with link 0 is the same
  // part and is dropped. Link 0 of the vertical track is taken from the start by the root.
  const bool taken = std::any_of(parts_.begin(), parts_.end(), [&](const RigPart& part) {
    return part.part == made.part && part.link == made.link;
  });
  if (taken) return;
  add("part Bip001 " + made.name + " " + kind.word + " " + std::to_string(made.link));
  parts_.push_back(made);
  // A part is a node as well, so the general steps can pick it too.
  nodes_.push_back({made.name, true});
}

void SessionWriter::select() {
  std::string line = "select";
  // With a count of 0 the line is just "select", and a node may be named more than once.
  for (int count = nodes_.empty() ? 0 : between(0, 3); count > 0; --count) line += " " + pick(nodes_).name;
  add(line);
}

void SessionWriter::mode() {
  // "none" stands in the list twice to make it twice as likely, and the last entry is a mode given
  // by a bare number.
  add("mode " + pick(std::vector<std::string>{"none", "select", "pick", "extended-pick", "none", number(1, 40)}));
}

void SessionWriter::time() { add("time " + number(-100, 4000)); }

void SessionWriter::place() {
  if (nodes_.empty()) return;
  // The two far edges are made from the near ones plus 1 to 200, so a rectangle is never empty or
  // reversed: left 350 gives a right edge of 351 to 550.
  const int left = between(0, 350);
  const int top = between(0, 250);
  add("place " + pick(nodes_).name + " " + viewport() + " " + std::to_string(left) + " " + std::to_string(top) + " " +
      std::to_string(left + between(1, 200)) + " " + std::to_string(top + between(1, 200)));
}

void SessionWriter::hitArea() {
  const int left = between(0, 350);
  const int top = between(0, 250);
  add("hit-area " + viewport() + " " + std::to_string(left) + " " + std::to_string(top) + " " +
      std::to_string(left + between(1, 200)) + " " + std::to_string(top + between(1, 200)));
}

void SessionWriter::accelerator() {
  if (!windowsMayBeMade()) return;
  const std::string table = pick(std::vector<std::string>{"shortcuts", "shortcuts", "main", "12345"});
  const std::string key = pick(keys);
  add("accelerator " + table + " " + key + " " + pick(commands));
  // Remembered so that gatedKey can choose keys that an accelerator claims.
  acceleratorKeys_.push_back(key);
}

// Mostly a key that has an accelerator, so that the shortcut gate has something to offer.
std::string SessionWriter::gatedKey() { return !acceleratorKeys_.empty() && chance(0.6) ? pick(acceleratorKeys_) : pick(keys); }

void SessionWriter::accelerators() { add(chance(0.7) ? "accelerators off" : "accelerators on"); }

void SessionWriter::ui() {
  // The windows are made only once. The maker stands in the table with weight 0 so that the step
  // kind counts as covered.
  if (!windows_.empty()) return;
  add("ui default");
  // The harness makes all these windows from the one line above, so the names and parents listed
  // here have to agree with its default interface, or later steps would name windows that do not
  // exist.
  addWindow("main", "", false);
  addWindow("viewpanel", "main", false);
  // Only viewport4 can be closed, which tries the loss of a viewport while viewport() still has
  // others to choose from.
  for (int index = 1; index <= 4; ++index) addWindow("viewport" + std::to_string(index), "viewpanel", index == 4);
  addWindow("trackbar1", "main", false);
  addWindow("trackbar2", "main");
  addWindow("commandpanel", "main", false);
  for (const char* name : {"button", "presetedit", "richedit", "scintilla"}) addWindow(name, "commandpanel");
  addWindow("listener", "");
  addWindow("editor", "");
  addWindow("tool", "");
  for (const char* name : {"tool.label", "tool.button", "tool.edit", "tool.qt"}) addWindow(name, "tool");
  addWindow("qt", "");
}

void SessionWriter::dialog() {
  if (!windowsMayBeMade()) return;
  const std::string name = fresh("d");
  add("dialog " + name + (chance(0.5) ? " \"Velmo Settings\"" : "") + (chance(0.2) ? " hidden" : ""));
  addWindow(name, "");
}

void SessionWriter::control() {
  if (!windowsMayBeMade()) return;
  const std::string name = fresh("c");
  // Any live window can be the parent, even another control. It is recorded, so that closing the
  // parent also closes this one in the model.
  const std::string parent = liveWindow();
  add("control " + name + " " + pick(controlClasses) + " " + parent);
  addWindow(name, parent);
}

void SessionWriter::window() {
  if (!windowsMayBeMade()) return;
  const std::string name = fresh("w");
  // Four in ten become top-level windows, which the model marks with an empty parent.
  const std::string parent = chance(0.6) ? liveWindow() : "";
  add("window " + name + " " + pick(windowClasses) + (parent.empty() ? "" : " " + parent) +
      (chance(0.3) ? " \"Velmo\"" : ""));
  addWindow(name, parent);
}

void SessionWriter::qt() {
  if (!windowsMayBeMade()) return;
  const std::string name = fresh("q");
  const std::string parent = chance(0.6) ? liveWindow() : "";
  add("qt " + name + (parent.empty() ? "" : " " + parent));
  addWindow(name, parent);
}

void SessionWriter::foreign() {
  if (!windowsMayBeMade()) return;
  const std::string name = fresh("f");
  add("foreign " + name + " \"Another Application\"");
  addWindow(name, "");
}

void SessionWriter::resize() {
  if (!windowsMayBeMade()) return;
  // A width or height of 0 is allowed on purpose of the range, which starts there for both.
  add("resize " + liveWindow() + " " + number(0, 500) + " " + number(0, 400));
}

void SessionWriter::close() {
  std::vector<std::string> closable;
  for (const NamedWindow& window : windows_) {
    if (window.live && window.closable) closable.push_back(window.name);
  }
  if (closable.empty()) return;
  const std::string name = pick(closable);
  add("close " + name);
  // Without this, later steps would go on using the window and its children as if they were open.
  closeWindow(name);
}

void SessionWriter::focus() { add("focus " + (chance(0.6) ? inputWindow() : liveWindow())); }

void SessionWriter::on() {
  // Seven in ten answers are for events, two for input callbacks and one for an action. The same
  // event may be given an answer more than once in a session.
  const int which = between(0, 9);
  if (which < 7) {
    const int code = between(1, 10);
    add("on event " + std::to_string(code) + " " + answer("event", code));
  } else if (which < 9) {
    add("on input " + pick(std::vector<std::string>{"set", "started", "completed"}) + " " + answer("input", 0));
  } else {
    add("on action " + std::string(chance(0.5) ? "before" : "after") + " " + answer("action", 0));
  }
}

void SessionWriter::function() {
  // Once there are functions, half the steps define one of them again, so a function's behaviour
  // can change after others have been handed it.
  const std::string name = functions_.empty() || chance(0.5) ? fresh("fn") : pick(functions_);
  std::string words;
  switch (between(0, 3)) {
    case 0: words = " return " + scriptValue(); break;
    case 1: words = " error \"refused\""; break;
    case 2: words = ""; break;
    default: words = " set " + pick(switches) + " true"; break;
  }
  add("function " + name + words);
  // Added after its words are made, so a new function cannot return itself; one defined again can.
  if (std::find(functions_.begin(), functions_.end(), name) == functions_.end()) functions_.push_back(name);
}

void SessionWriter::global() {
  const std::string which = pick(std::vector<std::string>{"event", "event", "input", "action"});
  const int what = between(0, 19);
  // Of twenty draws, twelve restore the callback global, five remove it and three put an arbitrary
  // value in its place.
  add("global " + which + " " +
      (what < 12 ? std::string("restore") : what < 17 ? std::string("remove") : scriptValue()));
}

// Passes false because the step is no answer, which lets it post or refresh in any session.
void SessionWriter::call() { add("call " + bridgeCall(false, 0)); }

void SessionWriter::get() { add("get " + pick(properties)); }

void SessionWriter::set() {
  if (chance(0.85)) {
    add("set " + pick(switches) + (chance(0.7) ? " true" : " false"));
  } else {
    // Gives a property a value of an arbitrary type, where the branch above keeps to true and
    // false.
    add("set " + pick(std::vector<std::string>{"CompatTime", "NativeAccepted", "COMArmed"}) + " " + pick(oddValues));
  }
}

std::string SessionWriter::primitiveCall() {
  // One in five of these calls carries an extra argument, as does one in five of the refresh calls
  // below.
  if (chance(0.4)) return "VelmoGetLegacyInputClass" + std::string(chance(0.2) ? " " + scriptValue() : "");
  const std::string function = !functions_.empty() && chance(0.8) ? "fn:" + pick(functions_) : scriptValue();
  return "VelmoSilentRefresh " + function + (chance(0.2) ? " " + scriptValue() : "");
}

void SessionWriter::primitive() { add("primitive " + primitiveCall()); }

void SessionWriter::pump() { add("pump"); }

void SessionWriter::key() { add("key " + gatedKey()); }

void SessionWriter::keyDown() {
  const std::string held = gatedKey();
  heldKeys_.push_back(held);
  add("keydown " + held);
}

// Mostly releases a key that was pressed before, and otherwise any key, so a release without a
// press happens too.
void SessionWriter::keyUp() { add("keyup " + (heldKeys_.empty() || chance(0.2) ? pick(keys) : pick(heldKeys_))); }

void SessionWriter::repeat() { add("repeat " + pick(plainKeys) + (chance(0.5) ? " " + number(1, 5) : "")); }

// WINDOW [X Y] [right] [with MODIFIERS], each part as likely as asked.
std::string SessionWriter::mouseWords(const std::string& window, double point, double right, double modified) {
  // Without a point the step gives only the window and leaves the position to the harness.
  return window + (chance(point) ? " " + pointIn(window) : "") + (chance(right) ? " right" : "") +
         (chance(modified) ? " with " + pick(modifiers) : "");
}

void SessionWriter::click() { add("click " + mouseWords(inputWindow(), 0.7, 0.2, 0.3)); }

void SessionWriter::doubleClick() {
  const std::string window = inputWindow();
  add("doubleclick " + window + (chance(0.7) ? " " + pointIn(window) : ""));
}

void SessionWriter::press() { add("press " + mouseWords(inputWindow(), 0.8, 0.15, 0.3)); }

// Picks its window without regard to the last press, so a button can come up over another window,
// or with no press before it.
void SessionWriter::release() { add("release " + mouseWords(chance(0.8) ? inputWindow() : liveWindow(), 0.8, 0.15, 0.2)); }

void SessionWriter::move() {
  const std::string window = inputWindow();
  add("move " + window + (chance(0.9) ? " " + pointIn(window) : ""));
}

void SessionWriter::drag() {
  const std::string window = inputWindow();
  const bool trackBar = window.rfind("trackbar", 0) == 0;
  std::string line = "drag " + window + " " + pointIn(window) + " " + pointIn(window);
  if (chance(0.3)) line += " steps " + number(1, 6);
  // Track bars get modifiers three times as often as other windows, and mostly Shift: of ten such
  // drags about four have it from this choice alone.
  if (trackBar ? chance(0.6) : chance(0.2)) line += " with " + std::string(trackBar && chance(0.7) ? "Shift" : pick(modifiers));
  add(line);
}

void SessionWriter::execute() { add("execute " + pick(actionItems)); }

void SessionWriter::transform() {
  if (nodes_.empty()) return;
  const std::string node = pick(nodes_).name;
  switch (between(0, 3)) {
    case 0: add("transform " + node + " move " + number(-50, 50) + " " + number(-50, 50) + " " + number(-50, 50)); break;
    case 1: add("transform " + node + " rotate " + pick(std::vector<std::string>{"x", "y", "z"}) + " " + number(-180, 180)); break;
    // Includes the scales 0 and -1, which flatten and mirror the node.
    case 2: add("transform " + node + " scale " + pick(std::vector<std::string>{"2", "0.5", "1", "0", "-1"})); break;
    default: add("transform " + node + " set " + pick(std::vector<std::string>{"identity", "translate:5,0,0"})); break;
  }
}

void SessionWriter::cycle() {
  const std::vector<std::string> controlled = controlledNodes();
  // pick needs a list that is not empty, and a session may hold only plain nodes.
  if (controlled.empty()) return;
  add("cycle " + pick(controlled) + (chance(0.5) ? " start" : " end"));
}

void SessionWriter::fail() {
  const std::string fault = pick(faults);
  const int count = between(1, 3);
  add("fail " + fault + " " + std::to_string(count));
  // From this line on the makers of windows, nodes, parts and accelerators, and resize, add
  // nothing more, while input, calls and script steps go on.
  if (sharedFaults.count(fault)) sharedFaultInjected_ = true;
}

}  // namespace

// A new writer for each session, so that no names or state pass from one to the next.
std::vector<std::string> generateSession(std::uint64_t seed) { return SessionWriter(seed).write(); }

std::vector<std::string> stepKindsNotGenerated() {
  std::vector<std::string> missing;
  for (const StepKind& kind : allStepKinds()) {
    const std::string name = kind.name;
    const auto& makers = SessionWriter::makers();
    const bool made = std::any_of(makers.begin(), makers.end(), [&](const auto& maker) { return name == maker.kind; });
    // The step expect is left out because random sessions have no outcome to state in advance; the
    // campaign adds one itself to certain shrunk scenarios.
    if (!made && name != "expect") missing.push_back(name);
  }
  return missing;
}
