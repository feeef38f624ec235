#include "hostctl/default_host_ui.h"

#include <stdexcept>

#include "hostctl/host_ui.h"

namespace hostctl {

DefaultHostUi buildDefaultHostUi(HostDesktop& desktop) {
  DefaultHostUi ui;
  ui.main = desktop.mainWindow();
  ui.viewPanel = desktop.window(ui.main, viewPanelClass);
  for (int index = 0; index < 4; ++index) ui.viewports.push_back(desktop.window(ui.viewPanel, viewportClass));
  for (int index = 0; index < 2; ++index) ui.trackBars.push_back(desktop.window(ui.main, trackBarClass));
  ui.commandPanel = desktop.panel(ui.main);
  ui.commandButton = CreateWindowExW(0, L"Button", L"Command", WS_CHILD | WS_VISIBLE, 0, 0, 80, 24, ui.commandPanel,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandButtonId)),
                                     GetModuleHandleW(nullptr), nullptr);
  if (!ui.commandButton) throw std::runtime_error("the command button cannot be created");
  setMainWindow(ui.main);
  return ui;
}

}  // namespace hostctl
