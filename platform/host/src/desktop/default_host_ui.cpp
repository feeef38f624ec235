#include "hostctl/default_host_ui.h"

#include <stdexcept>

#include "hostctl/host_ui.h"

namespace hostctl {

DefaultHostUi buildDefaultHostUi(HostDesktop& desktop) {
  DefaultHostUi ui;
  ui.main = desktop.mainWindow();
  MoveWindow(ui.main, 0, 0, 1000, 800, TRUE);
  ui.viewPanel = desktop.window(ui.main, viewPanelClass);
  MoveWindow(ui.viewPanel, 0, 0, 800, 600, TRUE);
  for (int index = 0; index < 4; ++index) {
    HWND viewport = desktop.window(ui.viewPanel, viewportClass);
    MoveWindow(viewport, (index % 2) * 400, (index / 2) * 300, 400, 300, TRUE);
    ui.viewports.push_back(viewport);
  }
  for (int index = 0; index < 2; ++index) {
    HWND trackBar = desktop.window(ui.main, trackBarClass);
    MoveWindow(trackBar, 0, 600 + index * 40, 800, 40, TRUE);
    ui.trackBars.push_back(trackBar);
  }
  ui.commandPanel = desktop.panel(ui.main);
  MoveWindow(ui.commandPanel, 800, 0, 200, 600, TRUE);
  ui.commandButton = CreateWindowExW(0, L"Button", L"Command", WS_CHILD | WS_VISIBLE, 0, 0, 80, 24, ui.commandPanel,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandButtonId)),
                                     GetModuleHandleW(nullptr), nullptr);
  if (!ui.commandButton) throw std::runtime_error("the command button cannot be created");
  ui.presetEdit = desktop.control(ui.commandPanel, custEditClass);
  MoveWindow(ui.presetEdit, 0, 40, 200, 24, TRUE);
  ui.richEdit = desktop.window(ui.commandPanel, richEditClass);
  MoveWindow(ui.richEdit, 0, 80, 200, 200, TRUE);
  ui.scintilla = desktop.window(ui.commandPanel, scintillaClass);
  MoveWindow(ui.scintilla, 0, 300, 200, 200, TRUE);
  setMainWindow(ui.main);
  return ui;
}

}  // namespace hostctl
