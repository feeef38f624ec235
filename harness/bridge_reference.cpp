#include "bridge_reference.h"

#include <hostctl/plugin_loader.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <span>
#include <vector>

#include "bridge_interface.h"
#include "interface_listing.h"
#include "plugin_commands.h"
#include "text.h"

namespace {

// What the bridge raises, as the host's out-of-range exception, when a call brings too few arguments.
constexpr const char* tooFewArguments =
    "\"Argument index out of bounds, passed into a HostSDK::Array::operator[]\" (too few arguments)";

struct FunctionNotes {
  const char* name;
  const char* description;
  std::vector<const char*> failures;
};

// What each function does and the texts it fails with, by name; the published table gives the rest.
const FunctionNotes functionNotes[] = {
    {"Start", "StartClient for the default client \"ZN\"",
     {"C++ dispatch class failed", "C++ dispatch window failed", "C++ initial window subclass failed",
      "C++ UI message hook failed"}},
    {"Dispose", "DisposeClient of the default client \"ZN\"", {}},
    {"Post", "posts the error notification, once until it is handled: script event 6 follows from the message loop",
     {}},
    {"SetPickLocks", "locks the nodes of a handle list against viewport picking under a token (an empty list unlocks)",
     {"C++ bridge native node unavailable"}},
    {"CapturePose", "captures the pose of Biped nodes at a time into a script array (legs or body parts)",
     {"C++ bridge native node unavailable", "C++ native Biped key interface unavailable",
      "C++ key scope outside allowed Biped parts"}},
    {"CommitPose", "writes a captured pose back as Biped keys, with a mask of the legs to write",
     {"C++ invalid native key capture", "C++ captured Biped root unavailable",
      "C++ captured Biped key interface unavailable", "C++ invalid captured key row", "C++ captured key scope invalid"}},
    {"Year", "2027", {}},
    {"RefreshTrackBars", "while bound, the host's track bars repaint and report themselves again (event 10)", {}},
    {"ApplyPoseEllipse", "gives the window the ellipse of its rectangle as its shape; false under 8 by 8 pixels or on a failure",
     {}},
    {"ClearPoseEllipse", "takes the window's shape away; false on a failure", {}},
    {"ApplyLegacySlider",
     "makes a track bar of this process 30/14 as high as the anchor window (at least 20 pixels); false otherwise", {}},
    {"BatchSpineUpdates", "calls the script function with reference messages suspended and returns its result", {}},
    {"SpineBatchVersion", "1", {}},
    {"FontStart", "creates the UI font unless it exists; true when it exists afterwards", {}},
    {"FontStop", "gives the recorded windows their previous fonts back and deletes the UI font; false if that failed", {}},
    {"FontBeginScope", "takes a snapshot of the windows there are now, for FontEndScope",
     {"Native font begin failed"}},
    {"FontEndScope", "applies the UI font to the windows that appeared since the latest snapshot, and drops it",
     {"Native font end failed"}},
    {"FontApply", "applies the UI font to a window of this process and its descendants; false for another's or when one runs",
     {"Native font apply failed"}},
    {"FontQtDirty", "whether Qt windows appeared since FontQtHandles", {}},
    {"FontQtHandles", "the handles of the process's Qt windows, and clears FontQtDirty",
     {"Native font Qt enumeration failed"}},
    {"FontCount", "the number of windows that apply passes started at", {}},
    {"FontPasses", "the number of apply passes begun", {}},
    {"FontScopeDepth", "the number of snapshots FontBeginScope took that FontEndScope has not dropped", {}},
    {"StartClient",
     "registers the client (empty: \"ZN\") and binds the bridge to the main window unless another client holds it "
     "(the sole client binds again, the default client among others resets the bridge); true",
     {"C++ dispatch class failed", "C++ dispatch window failed", "C++ initial window subclass failed",
      "C++ UI message hook failed"}},
    {"DisposeClient", "unregisters the client; the last one's removal unbinds the bridge, the default client's resets it",
     {}},
    {"ClientCount", "the number of clients of the bound bridge", {}},
    {"NativeBuild", "138", {}},
    {"SetCompatMask", "stores the mask's seven low bits as CompatMask and logs \"compat mask=N\"", {}},
};

struct PropertyNotes {
  const char* name;
  const char* description;
};

const PropertyNotes propertyNotes[] = {
    {"NativeShortcuts", "gated shortcut keys of the shortcut table are offered to script (event 5)"},
    {"NativeNavigation", "the navigation keys of the main table are offered to script (event 5)"},
    {"NativeAccepted", "set during event 5 to take the key from the host"},
    {"COMArmed", "set during event 1 to observe the viewport drag (events 2 and 3)"},
    {"WorldArmed", "set during event 7 to arm a world copy (event 9)"},
    {"CopyBlocked", "set during event 7 to swallow the Shift+press on the track bar"},
    {"COMCanceled", "whether the COM drag that ended was cancelled (event 3)"},
    {"WorldCanceled", "whether the world copy that ended was cancelled (event 9)"},
    {"NativeCommand", "the command id of the shortcut offered last (event 5)"},
    {"TrackBars", "the track bars subclassed at binding"},
    {"ButtonParents", "the parents of command button 40800 subclassed at binding"},
    {"PickToken", "the token of the pick locks in force"},
    {"PickError", "the text of the last failure of picking, drags or the initial subclassing (event 6)"},
    {"ShortcutError", "the text of the last failure of the shortcut gate, an action notification or a script event (event 6)"},
    {"CompatMask", "the compatibility switches (default 63; see below), set with SetCompatMask"},
    {"CompatTime", "the time at which views are redrawn under CompatMask bit 5"},
    {"CompatGesture", "under CompatMask bit 6, whether a viewport press holds Escape checking off"},
};

struct EventNotes {
  int code;
  const char* name;
  const char* raisedWhen;
  const char* reads;
  const char* sets;
};

const EventNotes events[] = {
    {1, "viewport press", "a left press in a viewport while no COM drag is armed or completing", "", "COMArmed"},
    {2, "COM frame", "each step of an armed COM drag, and the release that ends it uncancelled", "", ""},
    {3, "COM completion", "from the message loop after an armed COM drag ended", "COMCanceled", ""},
    {4, "button command", "after the command of button 40800 was processed", "", ""},
    {5, "shortcut", "a gated shortcut or navigation key was pressed", "NativeCommand", "NativeAccepted"},
    {6, "error notification", "from the message loop after Post or a failure that stored its text", "PickError, ShortcutError",
     ""},
    {7, "track bar shift-click", "Shift+left press on a track bar, before the track bar sees it", "",
     "CopyBlocked, WorldArmed"},
    {8, "armed shift-click", "after the track bar processed a Shift+press that armed a world copy", "", ""},
    {9, "world completion", "from the message loop after an armed world copy ended", "WorldCanceled", ""},
    {10, "track edit", "from the message loop after an edited track bar repainted", "", ""},
};

struct CompatBit {
  int bit;
  const char* meaning;
};

const CompatBit compatBits[] = {
    {0, "the shortcut gate works"},
    {1, "a viewport press with a LegacyInput node selected holds Escape checking off (while bit 6 is clear)"},
    {2, "COM frames are wrapped: scene redraw is suspended during each frame and during the completion's event"},
    {3, "pick locks are enforced"},
    {4, "views are redrawn at the current time after a wrapped COM frame and a COM completion"},
    {5, "views are redrawn at CompatTime after a wrapped COM frame and a COM completion (when bit 4 does not)"},
    {6, "a viewport press holds Escape checking off when CompatGesture is true, instead of by the selection"},
};

template <class Notes>
const Notes* notesFor(std::span<const Notes> all, const std::string& name) {
  for (const Notes& notes : all) {
    if (name == notes.name) return &notes;
  }
  return nullptr;
}

std::string argumentsOf(const FPFunctionDef& function) {
  std::string arguments;
  for (size_t index = 0; index < function.params.length(); ++index) {
    const FPParamDef& parameter = *function.params[index];
    appendSeparated(arguments, ", ", toUtf8(parameter.internal_name.data()) + ": " + typeName(parameter.type));
  }
  return arguments;
}

std::string failuresOf(const FPFunctionDef& function, const FunctionNotes* notes) {
  std::string failures;
  if (notes) {
    for (const char* failure : notes->failures) appendSeparated(failures, "; ", std::string("\"") + failure + "\"");
  }
  if (function.params.length() > 0) appendSeparated(failures, "; ", tooFewArguments);
  return failures;
}

// The records of the reference, in order, as the JSON lines give them; the text shows the same in tables.
std::vector<TranscriptRecord> referenceRecords(FPInterfaceDesc& bridge) {
  std::vector<TranscriptRecord> records;
  for (size_t index = 0; index < bridge.functions.length(); ++index) {
    const FPFunctionDef& function = *bridge.functions[index];
    const std::string name = toUtf8(function.internal_name.data());
    const FunctionNotes* notes = notesFor(std::span<const FunctionNotes>(functionNotes), name);
    records.push_back({"function", name, "", 0, 0,
                       {{"id", std::to_string(function.ID)},
                        {"name", name},
                        {"arguments", argumentsOf(function)},
                        {"result", typeName(function.result_type)},
                        {"description", notes ? notes->description : ""},
                        {"failures", failuresOf(function, notes)}}});
  }
  for (size_t index = 0; index < bridge.props.length(); ++index) {
    const FPPropDef& property = *bridge.props[index];
    const std::string name = toUtf8(property.internal_name.data());
    const PropertyNotes* notes = notesFor(std::span<const PropertyNotes>(propertyNotes), name);
    const bool writable = property.setter_ID != FP_NO_FUNCTION;
    records.push_back({"property", name, "", 0, 0,
                       {{"name", name},
                        {"type", typeName(property.prop_type)},
                        {"access", writable ? "read and write" : "read only"},
                        {"getter", std::to_string(property.getter_ID)},
                        {"setter", writable ? std::to_string(property.setter_ID) : ""},
                        {"description", notes ? notes->description : ""},
                        {"failures", writable ? tooFewArguments : ""}}});
  }
  for (const EventNotes& event : events) {
    records.push_back({"event", event.name, "", 0, 0,
                       {{"code", std::to_string(event.code)},
                        {"name", event.name},
                        {"raised", event.raisedWhen},
                        {"reads", event.reads},
                        {"sets", event.sets}}});
  }
  for (const CompatBit& bit : compatBits) {
    char value[16];
    std::snprintf(value, sizeof value, "0x%02X", 1u << bit.bit);
    records.push_back({"compat-bit", value, "", 0, 0,
                       {{"bit", std::to_string(bit.bit)}, {"value", value}, {"meaning", bit.meaning}}});
  }
  return records;
}

// A table cell: a | in the text would end it.
std::string cell(const std::string& text) {
  std::string escaped;
  for (const char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
  return escaped;
}

void writeTable(std::ostream& out, const std::vector<TranscriptRecord>& records, const std::string& kind,
                const std::vector<std::string>& headings) {
  out << "|";
  for (const std::string& heading : headings) out << " " << heading << " |";
  out << "\n|";
  for (size_t column = 0; column < headings.size(); ++column) out << "---|";
  out << "\n";
  for (const TranscriptRecord& record : records) {
    if (record.kind != kind) continue;
    out << "|";
    for (const auto& [name, value] : record.fields) out << " " << cell(value) << " |";
    out << "\n";
  }
}

void writeText(std::ostream& out, FPInterfaceDesc& bridge, const std::vector<TranscriptRecord>& records) {
  const std::string name = toUtf8(bridge.internal_name.data());
  out << "# The bridge \"" << name << "\"\n\n"
      << "Made by `vlxr-host reference` from the interface that the plug-in publishes (names, ids, arguments and\n"
      << "results as its table gives them). Script reaches it through the global \"" << name << "\".\n"
      << "A failure is a script runtime error with the text shown.\n\n"
      << "## Functions\n\n";
  writeTable(out, records, "function", {"id", "function", "arguments", "result", "what it does", "failures"});
  out << "\n## Properties\n\n"
      << "A Boolean setter stores whether its integer is non-zero; a read-only property has no setter id.\n\n";
  writeTable(out, records, "property",
             {"property", "type", "access", "getter", "setter", "what it holds", "failures"});
  out << "\n## Script events\n\n"
      << "The bridge calls the global script function \"vlxrnativebridgedispatch\" with the event's code and waits\n"
      << "for it; the handler reads and sets bridge properties. A missing or undefined function drops the event.\n\n";
  writeTable(out, records, "event", {"code", "event", "raised", "the handler reads", "the handler sets"});
  out << "\n## CompatMask\n\n"
      << "Seven switches, default 63 (bits 0 to 5 on); SetCompatMask keeps the seven low bits of its mask.\n\n";
  writeTable(out, records, "compat-bit", {"bit", "value", "when set"});
}

}  // namespace

void writeBridgeReference(std::ostream& out, FPInterfaceDesc& bridge, TranscriptFormat format) {
  const std::vector<TranscriptRecord> records = referenceRecords(bridge);
  if (format == TranscriptFormat::text) {
    writeText(out, bridge, records);
    return;
  }
  Transcript transcript(out, format);
  for (const TranscriptRecord& record : records) transcript.write(record);
}

int runReferenceCommand(const std::wstring& plugin, TranscriptFormat format) {
  std::optional<hostctl::PluginModule> module;
  if (!loadPlugin(module, plugin, format)) return 3;
  writeBridgeReference(std::cout, *bridgeInterface()->GetDesc(), format);
  return 0;
}
