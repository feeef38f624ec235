// The bridge as script reaches it: the interface that the script global "VLXRNativeBridge" stands for,
// and what its results hold.
#pragma once

#include <hostsdk/hostsdk.h>

#include <string>

#include "scenario.h"
#include "script_values.h"

// Throws std::runtime_error when the global is missing or stands for no interface.
FPInterface* bridgeInterface();

// A function or property of the bridge's descriptor by its name (letter case aside), else a ScenarioError
// naming what is missing.
const FPFunctionDef& requireFunction(FPInterface* bridge, const Step& step, const std::string& name);
const FPPropDef& requireProperty(FPInterface* bridge, const Step& step, const std::string& name);

// What the handles in a function's result or a property's value stand for. The declared type says it
// (a window handle; integers, Booleans and strings hold none) except for script values, whose content the
// bridge documents per function: FontQtHandles gives window handles, CapturePose a pose capture, and
// BatchSpineUpdates whatever the script's own function returned.
HandleMeaning resultMeaning(const FPFunctionDef& function);
HandleMeaning propertyMeaning(const FPPropDef& property);
