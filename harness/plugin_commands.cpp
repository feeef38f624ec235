#include "plugin_commands.h"

#include <windows.h>

#include <hostctl/plugin_loader.h>
#include <hostctl/script_calls.h>
#include <hostsdk/hostsdk.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "bridge_interface.h"
#include "interface_listing.h"
#include "script_values.h"
#include "text.h"

namespace {

void printInfo(const hostctl::PluginModule& module, const std::wstring& path) {
  const hostctl::PluginInfo& info = module.info();
  std::cout << "Plug-in: " << toUtf8(path.c_str()) << "\n"
            << "  description: " << toUtf8(info.description.c_str()) << "\n"
            << "  version: " << pluginVersionText(info.version) << "\n"
            << "  deferred loading: " << (info.canAutoDefer ? "allowed" : "not allowed") << "\n"
            << "  classes: " << info.classCount << "\n";
  for (int index = 0; index < info.classCount; ++index) {
    if (ClassDesc* desc = module.classDesc(index)) printClassDesc(std::cout, index, *desc);
  }
  FPInterface* bridge = bridgeInterface();
  printInterface(std::cout, *bridge->GetDesc());
  for (const wchar_t* function : {L"Year", L"NativeBuild"}) {
    std::cout << toUtf8(function) << "() = " << displayValue(hostctl::callFunction(bridge, function, {})) << "\n";
  }
  std::cout << "CompatMask = " << displayValue(hostctl::getProperty(bridge, L"CompatMask")) << "\n";
}

}  // namespace

std::wstring pluginBesideProgram() {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length < MAX_PATH ? length : 0);
  const size_t slash = path.find_last_of(L"/\\");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"VelmoLegacyInput2027.dlc";
}

bool loadPlugin(std::optional<hostctl::PluginModule>& module, const std::wstring& plugin) {
  init_HostScript();
  try {
    module.emplace(plugin);
    return true;
  } catch (const hostctl::PluginLoadError& error) {
    std::cerr << "vlxr-host: " << error.what() << "\n";
    return false;
  }
}

std::string pluginVersionText(unsigned long version) {
  char text[80];
  std::snprintf(text, sizeof text, "0x%08lx: release %lu, interface %lu, revision %lu", version, version >> 16,
                (version >> 8) & 0xFF, version & 0xFF);
  return text;
}

int runVersionCommand(const std::wstring& plugin) {
  std::cout << "vlxr-host " << VLXR_HOST_VERSION << "\n";
  std::optional<hostctl::PluginModule> module;
  if (!loadPlugin(module, plugin)) return 3;
  std::cout << "plug-in " << toUtf8(plugin.c_str()) << ": version " << pluginVersionText(module->info().version)
            << "\n";
  return 0;
}

int runPluginCommand(const std::wstring& plugin, const std::string& command, const std::string& name) {
  std::optional<hostctl::PluginModule> module;
  if (!loadPlugin(module, plugin)) return 3;
  try {
    if (command == "info") {
      printInfo(*module, plugin);
    } else if (command == "get") {
      std::cout << displayValue(hostctl::getProperty(bridgeInterface(), fromUtf8(name).c_str())) << "\n";
    } else {
      std::cout << displayValue(hostctl::callFunction(bridgeInterface(), fromUtf8(name).c_str(), {})) << "\n";
    }
    return 0;
  } catch (const HostScriptException& error) {
    std::cerr << "vlxr-host: script error: " << toUtf8(error.message()) << "\n";
  } catch (const HostSDK::Util::Exception& error) {
    std::cerr << "vlxr-host: host exception: " << toUtf8(error.GetMessage()) << "\n";
  }
  return 1;
}
