// The commands that load the plug-in: --version names the harness's version and the plug-in's, info shows
// the plug-in's version decoded (release, interface, revision) beside its hexadecimal form, and each of
// them gives 3 for a plug-in that cannot be loaded.
#include <gtest/gtest.h>

#include <string>

#include "host_process.h"

namespace {

constexpr const char* decoded = "0x71484600: release 29000, interface 70, revision 0";

TEST(VersionTest, VersionAndInfoDecodeThePluginsVersion) {
  const HostRun version = runHostWith("--version");
  EXPECT_EQ(0, version.status) << version.errors;
  EXPECT_EQ(0u, version.transcript.rfind("vlxr-host 1.1\nplug-in ", 0)) << version.transcript;
  EXPECT_NE(std::string::npos, version.transcript.find(std::string(": version ") + decoded + "\n")) << version.transcript;

  const HostRun info = runHostWith("info");
  EXPECT_NE(std::string::npos, info.transcript.find(std::string("\n  version: ") + decoded + "\n")) << info.transcript;

  const HostRun missing = runHostWith("--plugin no-such-plugin.dlc --version");
  EXPECT_EQ(3, missing.status);
  EXPECT_EQ("vlxr-host 1.1\n", missing.transcript);
}

TEST(PluginCommandsTest, EachGivesThreeForAPluginThatCannotBeLoaded) {
  for (const char* command : {"info", "get CompatMask", "call Year", "reference"}) {
    const HostRun run = runHostWith(std::string("--plugin no-such-plugin.dlc ") + command);
    EXPECT_EQ(3, run.status) << command;
    EXPECT_EQ("", run.transcript) << command;
  }
}

}  // namespace
