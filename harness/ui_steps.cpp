// Steps that make the host's user interface: the default one and windows added to it.
#include <hostctl/default_host_ui.h>
#include <hostctl/host_desktop.h>

#include <cstdint>

#include "platform_support.h"
#include "scenario_run.h"
#include "step_handlers.h"
#include "step_words.h"
#include "text.h"

namespace {

// The title of the script tool's dialog in the default user interface.
constexpr const wchar_t* toolDialogTitle = L"Velmo Tool";

// New top-level windows go to the right of the default main window (0, 0, 1000 x 800), so that they
// never cover a viewport or a track bar that input steps point at. (The host desktop throws rather than
// answer a window it could not create.)
HWND besideMainWindow(HWND window) {
  SetWindowPos(window, nullptr, 1010, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return window;
}

// A top-level window goes beside the main window; a child stays where its parent put it.
HWND placed(HWND parent, HWND window) { return parent ? window : besideMainWindow(window); }

}  // namespace

void checkUiStep(const Step& step) {
  if (step.words[0].text != "default") throw ScenarioError(step, "expected default, found " + step.words[0].source);
}

void runUiStep(ScenarioRun& run, const Step& step) {
  checkUiStep(step);
  if (run.defaultUi()) throw ScenarioError(step, "the default user interface is already built");
  hostctl::HostDesktop& desktop = run.desktop();
  const hostctl::DefaultHostUi& ui = run.defaultUi().emplace(hostctl::buildDefaultHostUi(desktop));
  NamedObjects& names = run.names();
  names.addWindow(step, "main", ui.main);
  names.addWindow(step, "viewpanel", ui.viewPanel);
  for (size_t index = 0; index < ui.viewports.size(); ++index) {
    names.addWindow(step, "viewport" + std::to_string(index + 1), ui.viewports[index]);
  }
  for (size_t index = 0; index < ui.trackBars.size(); ++index) {
    names.addWindow(step, "trackbar" + std::to_string(index + 1), ui.trackBars[index]);
  }
  names.addWindow(step, "commandpanel", ui.commandPanel);
  names.addWindow(step, "button", ui.commandButton);
  names.addWindow(step, "presetedit", ui.presetEdit);
  names.addWindow(step, "richedit", ui.richEdit);
  names.addWindow(step, "scintilla", ui.scintilla);
  names.addWindow(step, "listener", besideMainWindow(desktop.listener()));
  names.addWindow(step, "editor", besideMainWindow(desktop.scriptEditor()));
  const HWND tool = besideMainWindow(desktop.dialog(toolDialogTitle));
  names.addWindow(step, "tool", tool);
  names.addWindow(step, "tool.label", desktop.control(tool, L"Static"));
  names.addWindow(step, "tool.button", desktop.control(tool, L"Button"));
  names.addWindow(step, "tool.edit", desktop.control(tool, hostctl::custEditClass));
  names.addWindow(step, "tool.qt", desktop.qtWindow(tool));
  names.addWindow(step, "qt", besideMainWindow(desktop.qtWindow(nullptr)));
}

void runDialogStep(ScenarioRun& run, const Step& step) {
  std::wstring title = fromUtf8(step.words[0].text);
  bool visible = true;
  for (size_t index = 1; index < step.words.size(); ++index) {
    const Word& word = step.words[index];
    if (word.quoted) {
      title = fromUtf8(word.text);
    } else if (word.text == "hidden") {
      visible = false;
    } else {
      throw ScenarioError(step, "expected a \"title\" or hidden, found " + word.source);
    }
  }
  run.names().addWindow(step, step.words[0].text, besideMainWindow(run.desktop().dialog(title.c_str(), visible)));
}

void runControlStep(ScenarioRun& run, const Step& step) {
  const HWND parent = run.names().window(step, step.words[2].text);
  run.names().addWindow(step, step.words[0].text, run.desktop().control(parent, fromUtf8(step.words[1].text).c_str()));
}

void runWindowStep(ScenarioRun& run, const Step& step) {
  HWND parent = nullptr;
  std::wstring title;
  for (size_t index = 2; index < step.words.size(); ++index) {
    const Word& word = step.words[index];
    if (word.quoted) {
      title = fromUtf8(word.text);
    } else {
      parent = run.names().window(step, word.text);
    }
  }
  const std::wstring className = fromUtf8(step.words[1].text);
  const HWND window = run.desktop().window(parent, className.c_str(), title.c_str());
  run.names().addWindow(step, step.words[0].text, placed(parent, window));
}

void runQtStep(ScenarioRun& run, const Step& step) {
  const HWND parent = step.words.size() > 1 ? run.names().window(step, step.words[1].text) : nullptr;
  const HWND window = run.desktop().qtWindow(parent);
  run.names().addWindow(step, step.words[0].text, placed(parent, window));
}

void runForeignStep(ScenarioRun& run, const Step& step) {
  if (!step.words[1].quoted) throw ScenarioError(step, "expected a \"title\", found " + step.words[1].source);
  run.names().addWindow(step, step.words[0].text,
                        besideMainWindow(foreignWindow(run.desktop(), fromUtf8(step.words[1].text).c_str())));
}

namespace {

// A resize step's size: any int, which Windows clamps to 0 to 32767.
SIZE resizeWords(const Step& step) {
  return SIZE{boundedIntegerWord(step, step.words[1], "WIDTH", INT32_MIN, INT32_MAX),
              boundedIntegerWord(step, step.words[2], "HEIGHT", INT32_MIN, INT32_MAX)};
}

}  // namespace

void checkResizeStep(const Step& step) { resizeWords(step); }

void runResizeStep(ScenarioRun& run, const Step& step) {
  const HWND window = run.names().window(step, step.words[0].text);
  const SIZE size = resizeWords(step);
  if (!SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    throw ScenarioError(step, "the window could not be resized");
  }
}

void runCloseStep(ScenarioRun& run, const Step& step) {
  const HWND window = run.names().window(step, step.words[0].text);
  if (!IsWindow(window)) throw ScenarioError(step, "the window " + step.words[0].text + " is already closed");
  DestroyWindow(window);
  run.pump();
}

void runFocusStep(ScenarioRun& run, const Step& step) {
  SetFocus(run.names().window(step, step.words[0].text));
  run.pump();
}
