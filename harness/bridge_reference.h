// The reference of the bridge for script-tool authors: every function and property of the interface the
// plug-in publishes (its arguments and result as the published table gives them, what it does, the texts
// it fails with), the script events with their codes, and the CompatMask bits. `vlxr-host reference`
// prints it; docs/bridge-reference.md is its text.
#pragma once

#include <hostsdk/hostsdk.h>

#include <ostream>
#include <string>

#include "transcript.h"

// Writes the reference of `bridge`'s descriptor: Markdown text, or one JSON line per entry (kind function,
// property, event or compat-bit).
void writeBridgeReference(std::ostream& out, FPInterfaceDesc& bridge, TranscriptFormat format);

// Loads the plug-in and writes the reference of its bridge; returns the exit status (0, or 3 for a plug-in
// that cannot be loaded).
int runReferenceCommand(const std::wstring& plugin, TranscriptFormat format);
