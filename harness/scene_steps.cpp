// Steps that make the scene: nodes, Biped rigs, the selection, the command mode, the time, where nodes
// are drawn in the viewports, and the host's action tables.
#include <hostctl/biped_rig.h>
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>
#include <hostctl/scene.h>
#include <hostsdk/hostsdk.h>

#include <memory>

#include "scenario_run.h"
#include "step_handlers.h"
#include "step_words.h"
#include "text.h"

namespace {

// Carries out the steps that build and change the scene. Each kind has a run function, and kinds
// whose words can be judged without a scene also have a check function; both read the words
// through the same helpers, so a step is read alike in both. Names of nodes, rigs and windows
// depend on earlier steps and are looked up only at run time. Bad words end in a ScenarioError.
// Rigs and accelerator lists are kept by the run, while the rest goes straight to the host, so a
// part step needs its biped step before it.
const Class_ID legacyInputClassId(0x4CBC0514, 0x62AA3514);

// A word that scenarios may write in place of a host number.
struct NamedNumber {
  const char* name;
  int number;
};

constexpr NamedNumber bipedParts[] = {
    {"left-arm", BIPED_LEFT_ARM}, {"right-arm", BIPED_RIGHT_ARM}, {"head", BIPED_HEAD}, {"left-leg", BIPED_LEFT_LEG},
    {"right-leg", BIPED_RIGHT_LEG}, {"spine", BIPED_SPINE},       {"vertical", BIPED_VERTICAL},
};

// The host's select, pick and extended-pick command classes.
constexpr NamedNumber commandModes[] = {{"select", 1}, {"pick", 17}, {"extended-pick", 19}};

constexpr NamedNumber actionTables[] = {{"shortcuts", 0x39F804F6}, {"main", 0}};

template <size_t count>
int numberOrName(const Step& step, const Word& word, const NamedNumber (&names)[count], const char* what) {
  // Names are tried first and anything else is left to integerWord, so "pick" and "17" both give
  // 17. `what` tells integerWord what was expected.
  for (const NamedNumber& named : names) {
    if (word.text == named.name) return named.number;
  }
  return integerWord(step, word, what);
}

// The node name a step is about to give, which must not be taken yet.
std::wstring newNodeName(const Step& step, const Word& word) {
  // Looks at the scene as it stands at this step, which is why no check function calls it: an
  // earlier step may have taken the name.
  std::wstring name = fromUtf8(word.text);
  if (hostctl::findNode(name.c_str())) throw ScenarioError(step, "there already is a node named " + word.text);
  return name;
}

// Reads four words from `first`, which must all exist. For a place step with the words Box view 10
// 20 110 70, `first` is 2, past the node and the window, and gives left 10, top 20, right 110,
// bottom 70. The braces fix the order of evaluation, so the leftmost bad word is the one reported.
RECT rectangle(const Step& step, size_t first) {
  return RECT{coordinateWord(step, step.words[first], "LEFT"), coordinateWord(step, step.words[first + 1], "TOP"),
              coordinateWord(step, step.words[first + 2], "RIGHT"),
              coordinateWord(step, step.words[first + 3], "BOTTOM")};
}

int commandMode(const Step& step) { return numberOrName(step, step.words[0], commandModes, "a command mode"); }

struct AcceleratorWords {
  DWORD table = 0;
  ACCEL accelerator{};
};

// Shared by the check and the run, so both turn the table, key and command words into the same
// values.
AcceleratorWords acceleratorWords(const Step& step) {
  const auto table = static_cast<DWORD>(numberOrName(step, step.words[0], actionTables, "an action table"));
  const KeyChord chord = keyWord(step, step.words[1]);
  const auto command = static_cast<WORD>(integerWord(step, step.words[2], "COMMAND"));
  return {table, ACCEL{acceleratorFlags(chord), chord.key, command}};
}

bool acceleratorsOn(const Step& step) {
  const std::string& word = step.words[0].text;
  if (word != "on" && word != "off") throw ScenarioError(step, "expected on or off, found " + step.words[0].source);
  return word == "on";
}

}  // namespace

void checkModeStep(const Step& step) {
  // "none" is no mode number: it clears the mode, so it is sorted out before commandMode() here
  // and in runModeStep.
  if (step.words[0].text != "none") commandMode(step);
}
void checkTimeStep(const Step& step) { integerWord(step, step.words[0], "TICKS"); }
void checkPlaceStep(const Step& step) { rectangle(step, 2); }
void checkHitAreaStep(const Step& step) { rectangle(step, 1); }
void checkAcceleratorStep(const Step& step) { acceleratorWords(step); }
void checkAcceleratorsStep(const Step& step) { acceleratorsOn(step); }

void runNodeStep(ScenarioRun& run, const Step& step) {
  const std::wstring name = newNodeName(step, step.words[0]);
  std::string controller = "prs";
  INode* parent = nullptr;
  // The words after the name may come in any order, and a later controller or parent replaces an
  // earlier one. In Hand parent Arm driven, "parent" also consumes Arm, and the loop goes on at
  // "driven". A "parent" with nothing after it falls through to the error.
  for (size_t index = 1; index < step.words.size(); ++index) {
    const std::string& word = step.words[index].text;
    if (word == "parent" && index + 1 < step.words.size()) {
      parent = run.names().node(step, step.words[++index].text);
    } else if (word == "prs" || word == "driven" || word == "plain") {
      controller = word;
    } else {
      throw ScenarioError(step, "expected prs, driven, plain or parent NODE, found " + step.words[index].source);
    }
  }
  if (controller == "prs") {
    hostctl::createNode(name.c_str(), parent);
  } else if (controller == "plain") {
    // The explicit nullptr is what sets plain apart from prs; without that argument the two calls
    // would be the same.
    hostctl::createNode(name.c_str(), parent, nullptr);
  } else {
    // Made before the node, so that a failure here leaves no node without its controller in the
    // scene.
    auto* driven = static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, legacyInputClassId));
    if (!driven) throw ScenarioError(step, "the host made no controller of the plug-in's class");
    hostctl::createNode(name.c_str(), parent, driven);
  }
}

void runBipedStep(ScenarioRun& run, const Step& step) {
  const std::wstring name = newNodeName(step, step.words[0]);
  // The run's names take ownership of the rig, filed under the word as written, which part steps
  // use to find it. releaseScene() drops it while the plug-in is still loaded.
  run.names().addRig(step, step.words[0].text, std::make_unique<hostctl::BipedRig>(name.c_str()));
}

void runPartStep(ScenarioRun& run, const Step& step) {
  hostctl::BipedRig& rig = run.names().rig(step, step.words[0].text);
  const std::wstring name = newNodeName(step, step.words[1]);
  const int part = numberOrName(step, step.words[2], bipedParts, "PART");
  const int link = integerWord(step, step.words[3], "LINK");
  try {
    rig.addPart(name.c_str(), part, link);
  } catch (const std::invalid_argument&) {
    // Turned into a ScenarioError because a repeated part and link is a mistake in the file: the
    // run then ends with scenarioError, where the plain exception would count as a failed step.
    throw ScenarioError(step, "the rig already has a node for that part and link");
  }
}

void runSelectStep(ScenarioRun& run, const Step& step) {
  std::vector<INode*> nodes;
  // All names are resolved before the host is called, so an unknown one leaves the old selection
  // alone. Without words the list is empty and the selection is cleared.
  for (const Word& word : step.words) nodes.push_back(run.names().node(step, word.text));
  hostctl::setSelection(nodes);
}

void runModeStep(ScenarioRun&, const Step& step) {
  if (step.words[0].text == "none") {
    hostctl::clearCommandMode();
  } else {
    hostctl::setCommandMode(commandMode(step));
  }
}

void runTimeStep(ScenarioRun&, const Step& step) { hostctl::setCurrentTime(integerWord(step, step.words[0], "TICKS")); }

void runPlaceStep(ScenarioRun& run, const Step& step) {
  // The step names the node first and the window second; the host call takes them the other way
  // round.
  hostctl::placeNode(run.names().window(step, step.words[1].text), run.names().node(step, step.words[0].text),
                     rectangle(step, 2));
}

void runHitAreaStep(ScenarioRun& run, const Step& step) {
  hostctl::setSelectionHitArea(run.names().window(step, step.words[0].text), rectangle(step, 1));
}

void runAcceleratorStep(ScenarioRun& run, const Step& step) {
  const AcceleratorWords words = acceleratorWords(step);
  // The host's table is replaced as a whole: it gets every accelerator given so far.
  std::vector<ACCEL>& list = run.accelerators()[words.table];
  // The first accelerator for a table creates its list, and later ones are added at the end. A
  // second step for "shortcuts" therefore hands the host two entries; passing only the new one
  // would drop the first.
  list.push_back(words.accelerator);
  hostctl::setActionTable(words.table, list);
}

void runAcceleratorsStep(ScenarioRun&, const Step& step) {
  hostctl::setAcceleratorsEnabled(acceleratorsOn(step));
}
