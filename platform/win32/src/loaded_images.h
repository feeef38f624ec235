// The images (the main program and shared objects) that the dynamic loader has mapped, found with
// dl_iterate_phdr. Lookups allocate nothing, so they may run inside a fault handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace win32 {

struct LoadedImage {
  std::uintptr_t base; // the lowest mapped address of the image: its ELF header
  const char* path;    // as the loader knows it; empty for the main program
  bool isMainProgram;
  std::uintptr_t loadBias; // what the image's addresses are offset by
  const void* dynamic;     // its dynamic section (ElfW(Dyn) entries), or nullptr
};

std::optional<LoadedImage> imageContaining(const void* address);
std::optional<LoadedImage> imageWithBase(std::uintptr_t base);
std::optional<LoadedImage> mainProgram();

// Calls `visit(image, context)` for each image until it returns true; returns that image.
std::optional<LoadedImage> findImage(bool (*visit)(const LoadedImage& image, const void* context),
                                     const void* context);

// The image's file path: the loader's name for it, or /proc/self/exe resolved for the main program.
std::string imagePath(const LoadedImage& image);

// The image a module name (UTF-8) stands for, matched as Windows matches it: a bare name against the
// images' file names, case-insensitively; a name with a directory against the full path.
std::optional<LoadedImage> imageNamed(const std::string& name);

} // namespace win32
