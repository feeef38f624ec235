// The bridge's clients: script tools that started it, counted by name.
#pragma once

#include <hostsdk/hostsdk.h>

#include <string>

// The client a name stands for: a null or empty name is the default client "ZN"; any other is taken whole.
std::wstring normalizeClientName(const MCHAR* client);
