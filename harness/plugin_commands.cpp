#include "plugin_commands.h"

#include <windows.h>

#include <hostctl/plugin_loader.h>
#include <hostctl/script_calls.h>
#include <hostsdk/hostsdk.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "bridge_interface.h"
#include "interface_listing.h"
#include "json_text.h"
#include "script_values.h"
#include "text.h"

namespace {

// The read-only calls that info makes from script, as they show.
std::vector<std::pair<std::string, std::string>> infoCalls(FPInterface* bridge) {
  std::vector<std::pair<std::string, std::string>> calls;
  for (const wchar_t* function : {L"Year", L"NativeBuild"}) {
    calls.emplace_back(toUtf8(function), displayValue(hostctl::callFromScript(bridge, function, {})));
  }
  return calls;
}

void printInfoJson(const hostctl::PluginModule& module, const std::wstring& path) {
  const hostctl::PluginInfo& info = module.info();
  char version[16];
  std::snprintf(version, sizeof version, "0x%08lx", static_cast<unsigned long>(info.version));
  std::cout << JsonObject()
                   .add("kind", "plugin")
                   .add("path", toUtf8(path.c_str()))
                   .add("description", toUtf8(info.description.c_str()))
                   .add("version", version)
                   .add("release", static_cast<int>(info.version >> 16))
                   .add("interface", static_cast<int>((info.version >> 8) & 0xFF))
                   .add("revision", static_cast<int>(info.version & 0xFF))
                   .add("deferredLoading", info.canAutoDefer != 0)
                   .add("classes", info.classCount)
            << "\n";
  for (int index = 0; index < info.classCount; ++index) {
    if (ClassDesc* desc = module.classDesc(index)) printClassDescJson(std::cout, index, *desc);
  }
  FPInterface* bridge = bridgeInterface();
  printInterfaceJson(std::cout, *bridge->GetDesc());
  for (const auto& [function, result] : infoCalls(bridge)) {
    std::cout << JsonObject().add("kind", "call").add("function", function).add("result", result) << "\n";
  }
  std::cout << JsonObject()
                   .add("kind", "get")
                   .add("property", "CompatMask")
                   .add("result", displayValue(hostctl::getProperty(bridge, L"CompatMask")))
            << "\n";
}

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
  for (const auto& [function, result] : infoCalls(bridge)) std::cout << function << "() = " << result << "\n";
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

namespace {

// What the command says on failure: a line on standard error and, with JSON lines, an error record.
int failed(TranscriptFormat format, const std::string& kind, const std::string& message, int status) {
  std::cerr << "vlxr-host: " << visibleText(message) << "\n";
  if (format == TranscriptFormat::jsonLines) {
    std::cout << JsonObject().add("kind", "error").add("source", kind).add("message", message) << "\n";
  }
  return status;
}

}  // namespace

bool loadPlugin(std::optional<hostctl::PluginModule>& module, const std::wstring& plugin, TranscriptFormat format) {
  init_HostScript();
  try {
    module.emplace(plugin);
    return true;
  } catch (const hostctl::PluginLoadError& error) {
    failed(format, "plugin", error.what(), 3);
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
  if (!loadPlugin(module, plugin, TranscriptFormat::text)) return 3;
  std::cout << "plug-in " << toUtf8(plugin.c_str()) << ": version " << pluginVersionText(module->info().version)
            << "\n";
  return 0;
}

int runPluginCommand(const std::wstring& plugin, const std::string& command, const std::string& name,
                     TranscriptFormat format) {
  std::optional<hostctl::PluginModule> module;
  if (!loadPlugin(module, plugin, format)) return 3;
  const bool json = format == TranscriptFormat::jsonLines;
  const bool get = command == "get";
  try {
    if (command == "info") {
      json ? printInfoJson(*module, plugin) : printInfo(*module, plugin);
      return 0;
    }
    const std::wstring wide = fromUtf8(name);
    const std::string result = displayValue(get ? hostctl::getProperty(bridgeInterface(), wide.c_str())
                                                : hostctl::callFromScript(bridgeInterface(), wide.c_str(), {}));
    if (json) {
      std::cout << JsonObject().add("kind", command).add(get ? "property" : "function", name).add("result", result) << "\n";
    } else {
      std::cout << visibleText(result) << "\n";
    }
    return 0;
  } catch (const HostScriptException& error) {
    return failed(format, "script", "script error: " + toUtf8(error.message()), 1);
  } catch (const HostSDK::Util::Exception& error) {
    return failed(format, "host", "host exception: " + toUtf8(error.GetMessage()), 1);
  }
}
