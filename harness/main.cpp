// vlxr-host: a small host application that loads the plug-in the way the host does and shows what
// the host would show of it.
#include <windows.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/plugin_loader.h>
#include <hostctl/script_calls.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "interface_listing.h"
#include "script_values.h"
#include "text.h"

namespace {

constexpr const char* usage =
    "usage: vlxr-host [--plugin FILE] [COMMAND]\n"
    "\n"
    "Loads the plug-in module (by default VelmoLegacyInput2027.dlc next to this program) through the\n"
    "host's plug-in loader, initialises it and runs COMMAND:\n"
    "  info             the module's description, version and classes, and the listing of the\n"
    "                   interface \"VLXRNativeBridge\" with a few read-only calls (the default)\n"
    "  get PROPERTY     reads a property of the bridge from script\n"
    "  call FUNCTION    calls a bridge function that takes no arguments from script\n"
    "\n"
    "Exit status: 0 on success, 1 when a script call fails, 2 for a usage error, 3 when the plug-in\n"
    "cannot be loaded.\n";

struct Options {
  std::wstring plugin;
  std::string command = "info";
  std::string name;
};

std::wstring defaultPluginPath() {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length < MAX_PATH ? length : 0);
  const size_t slash = path.find_last_of(L"/\\");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"VelmoLegacyInput2027.dlc";
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
      options.plugin = fromUtf8(argv[++i]);
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      return std::nullopt;
    } else {
      words.emplace_back(argv[i]);
    }
  }
  if (options.plugin.empty()) options.plugin = defaultPluginPath();
  if (!words.empty()) options.command = words[0];
  if (options.command == "info" && words.size() <= 1) return options;
  if ((options.command == "get" || options.command == "call") && words.size() == 2) {
    options.name = words[1];
    return options;
  }
  return std::nullopt;
}

FPInterface* bridgeFromScript() {
  Value* global = hostctl::readGlobal(L"VLXRNativeBridge");
  if (!global || !global->is_kind_of(&FPInterfaceValue_class)) {
    throw RuntimeError(L"the script global VLXRNativeBridge is not an interface");
  }
  return static_cast<FPInterfaceValue*>(global)->interface();
}

void printInfo(const hostctl::PluginModule& module, const std::wstring& path) {
  const hostctl::PluginInfo& info = module.info();
  std::cout << "Plug-in: " << toUtf8(path.c_str()) << "\n"
            << "  description: " << toUtf8(info.description.c_str()) << "\n"
            << "  version: 0x" << std::hex << info.version << std::dec << "\n"
            << "  deferred loading: " << (info.canAutoDefer ? "allowed" : "not allowed") << "\n"
            << "  classes: " << info.classCount << "\n";
  for (int index = 0; index < info.classCount; ++index) {
    if (ClassDesc* desc = module.classDesc(index)) printClassDesc(std::cout, index, *desc);
  }
  FPInterface* bridge = bridgeFromScript();
  printInterface(std::cout, *bridge->GetDesc());
  for (const wchar_t* function : {L"Year", L"NativeBuild"}) {
    std::cout << toUtf8(function) << "() = " << displayValue(hostctl::callFunction(bridge, function, {})) << "\n";
  }
  std::cout << "CompatMask = " << displayValue(hostctl::getProperty(bridge, L"CompatMask")) << "\n";
}

int runCommand(const Options& options) {
  init_MAXScript();
  std::optional<hostctl::PluginModule> module;
  try {
    module.emplace(options.plugin);
  } catch (const hostctl::PluginLoadError& error) {
    std::cerr << "vlxr-host: " << error.what() << "\n";
    return 3;
  }
  try {
    if (options.command == "info") {
      printInfo(*module, options.plugin);
    } else if (options.command == "get") {
      std::cout << displayValue(hostctl::getProperty(bridgeFromScript(), fromUtf8(options.name).c_str())) << "\n";
    } else {
      std::cout << displayValue(hostctl::callFunction(bridgeFromScript(), fromUtf8(options.name).c_str(), {}))
                << "\n";
    }
    return 0;
  } catch (const MAXScriptException& error) {
    std::cerr << "vlxr-host: script error: " << toUtf8(error.message()) << "\n";
  } catch (const MaxSDK::Util::Exception& error) {
    std::cerr << "vlxr-host: host exception: " << toUtf8(error.GetMessage()) << "\n";
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << usage;
    return 2;
  }
  try {
    return runCommand(*options);
  } catch (const std::exception& error) {
    std::cerr << "vlxr-host: " << error.what() << "\n";
    return 1;
  }
}
