// The built-in tour: a scenario that shows each subsystem of the plug-in once.
#pragma once

const char* demoScenarioText();
