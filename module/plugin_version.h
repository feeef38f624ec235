// The plug-in's version and description, once: LibVersion and LibDescription give them to the host's
// plug-in loader, and the module's version resource (version.rc) shows them to Windows.
#pragma once

// The host's plug-in version constant of the served host: release 29000, interface 70, revision 0.
#define VLXR_VERSION_RELEASE 29000
#define VLXR_VERSION_INTERFACE 70
#define VLXR_VERSION_REVISION 0
#define VLXR_VERSION_TEXT "29000.70.0.0"

#define VLXR_DESCRIPTION "Velmo legacy keyless input adapter"
