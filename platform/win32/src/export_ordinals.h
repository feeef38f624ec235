// Exports by ordinal. ELF has no export ordinals; a module whose exports are named in a .def file
// (cmake/ModuleExports.cmake) carries each export as the one symbol of a version named
// WIN32_EXPORT_<ordinal>_<name>, so its ordinals are found among its version definitions.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "loaded_images.h"

namespace win32 {

// The name of the image's export at `ordinal`, if it has one.
std::optional<std::string> exportNameAt(const LoadedImage& image, WORD ordinal);

} // namespace win32
