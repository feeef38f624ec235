// The plug-in's version, names and description, once: LibVersion and LibDescription give them to the
// host's plug-in loader, the module's version resource (version.rc) shows them to Windows, and the build
// names its release packages after VLXR_VERSION_TEXT.
#pragma once

// The host's plug-in version constant of the served host: release 29000, interface 70, revision 0.
#define VLXR_VERSION_RELEASE 29000
#define VLXR_VERSION_INTERFACE 70
#define VLXR_VERSION_REVISION 0
#define VLXR_VERSION_TEXT "29000.70.0.0"

#define VLXR_DESCRIPTION "Velmo legacy keyless input adapter"
#define VLXR_PRODUCT_NAME "Velmo Legacy Input"
#define VLXR_INTERNAL_NAME "VelmoLegacyInput2027"
#define VLXR_COPYRIGHT "Copyright (C) 2027 the Velmo Legacy Input developers"
