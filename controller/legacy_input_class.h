// The identity of the controller class, shared by its descriptor, the controller and every lookup.
#pragma once

#include <hostsdk/hostsdk.h>

inline const Class_ID legacyInputClassId{0x4CBC0514, 0x62AA3514};
inline constexpr const MCHAR* legacyInputClassName = L"Velmo Legacy Input";
inline constexpr const MCHAR* legacyInputInternalName = L"VelmoLegacyHandleTM";
