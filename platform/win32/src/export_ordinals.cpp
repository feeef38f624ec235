#include "export_ordinals.h"

#include <link.h>

#include <cstring>

namespace win32 {

std::optional<std::string> exportNameAt(const LoadedImage& image, WORD ordinal) {
  if (image.dynamic == nullptr) {
    return std::nullopt;
  }
  ElfW(Addr) strings = 0;
  ElfW(Addr) definitions = 0;
  for (const auto* entry = static_cast<const ElfW(Dyn)*>(image.dynamic); entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) {
      strings = entry->d_un.d_ptr;
    } else if (entry->d_tag == DT_VERDEF) {
      definitions = entry->d_un.d_ptr;
    }
  }
  if (strings == 0 || definitions == 0) {
    return std::nullopt;
  }
  // The dynamic loader relocates some of these entries in place and not others.
  const auto mapped = [&image](ElfW(Addr) address) {
    return reinterpret_cast<const char*>(address < image.loadBias ? image.loadBias + address : address);
  };
  const std::string prefix = "WIN32_EXPORT_" + std::to_string(ordinal) + "_";
  for (const char* definition = mapped(definitions);;) {
    const auto& header = *reinterpret_cast<const ElfW(Verdef)*>(definition);
    const auto& name = *reinterpret_cast<const ElfW(Verdaux)*>(definition + header.vd_aux);
    const char* version = mapped(strings) + name.vda_name;
    if (std::strncmp(version, prefix.c_str(), prefix.size()) == 0) {
      return std::string(version + prefix.size());
    }
    if (header.vd_next == 0) { // the last definition
      return std::nullopt;
    }
    definition += header.vd_next;
  }
}

} // namespace win32
