// The bridge's clients: script tools that started it, counted by name.
#pragma once

#include <hostsdk/hostsdk.h>

// The client that Start and Dispose stand for, and that a null or empty client name means.
inline constexpr const MCHAR* defaultClient = L"ZN";
