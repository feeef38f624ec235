// Export and import of the host SDK layer's classes, functions and data.
#pragma once

#if defined(_WIN32)
#if defined(HOSTSDK_BUILDING)
#define HOSTSDK_API __declspec(dllexport)
#else
#define HOSTSDK_API __declspec(dllimport)
#endif
#else
#define HOSTSDK_API __attribute__((visibility("default")))
#endif
