// The default host user interface, built on a host desktop for tests and the harness: the main window
// with its viewport panel, two track bars and the command panel with button 40800 and the host's text
// windows. The core interface reports its main window from GetMAXHWnd.
#pragma once

#include <hostsdk/api.h>
#include <windows.h>

#include <vector>

#include "hostctl/host_desktop.h"

namespace hostctl {

inline constexpr const wchar_t* viewPanelClass = L"ViewPanel";
inline constexpr const wchar_t* viewportClass = L"ViewportWindow";
inline constexpr const wchar_t* trackBarClass = L"TrackBar";
inline constexpr const wchar_t* richEditClass = L"RichEdit20W";
inline constexpr const wchar_t* scintillaClass = L"Scintilla";
inline constexpr int commandButtonId = 40800;

// Laid out without overlaps: the viewport panel's four viewports in quadrants, the track bars below it
// and the command panel to its right, with the button and the text windows stacked in it.
struct DefaultHostUi {
  HWND main = nullptr;
  HWND viewPanel = nullptr;
  std::vector<HWND> viewports;  // four, children of viewPanel
  std::vector<HWND> trackBars;  // the time slider and the track bar, children of main
  HWND commandPanel = nullptr;  // a child panel of main
  HWND commandButton = nullptr; // a "Button" of control id commandButtonId in commandPanel
  HWND presetEdit = nullptr;    // the host's own edit control (custEditClass) for preset names, in commandPanel
  HWND richEdit = nullptr;      // a rich-edit control (richEditClass) in commandPanel
  HWND scintilla = nullptr;     // a Scintilla editor (scintillaClass) in commandPanel
};

// Builds the default user interface on `desktop` and makes its main window the host's.
HOSTSDK_API DefaultHostUi buildDefaultHostUi(HostDesktop& desktop);

}  // namespace hostctl
