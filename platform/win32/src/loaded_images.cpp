#include "loaded_images.h"

#include <link.h>
#include <strings.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <climits>

namespace win32 {
namespace {

using Match = bool (*)(const dl_phdr_info& info, const LoadedImage& image, const void* context);

struct Search {
  Match match;
  const void* context;
  std::optional<LoadedImage> found;
  bool first = true; // dl_iterate_phdr reports the main program first
};

std::uintptr_t imageBase(const dl_phdr_info& info) {
  const std::uintptr_t pageMask = ~(static_cast<std::uintptr_t>(getauxval(AT_PAGESZ)) - 1);
  std::uintptr_t lowest = UINTPTR_MAX;
  for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info.dlpi_phdr[i];
    if (segment.p_type == PT_LOAD && segment.p_vaddr < lowest) {
      lowest = segment.p_vaddr;
    }
  }
  return (info.dlpi_addr + lowest) & pageMask;
}

bool containsAddress(const dl_phdr_info& info, std::uintptr_t address) {
  for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info.dlpi_phdr[i];
    const std::uintptr_t start = info.dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz) {
      return true;
    }
  }
  return false;
}

const void* dynamicSection(const dl_phdr_info& info) {
  for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
    if (info.dlpi_phdr[i].p_type == PT_DYNAMIC) {
      return reinterpret_cast<const void*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
    }
  }
  return nullptr;
}

int visitImage(dl_phdr_info* info, std::size_t, void* data) {
  auto& search = *static_cast<Search*>(data);
  const LoadedImage image{imageBase(*info), search.first || info->dlpi_name == nullptr ? "" : info->dlpi_name,
                          search.first, info->dlpi_addr, dynamicSection(*info)};
  search.first = false;
  if (!search.match(*info, image, search.context)) {
    return 0;
  }
  search.found = image;
  return 1;
}

std::optional<LoadedImage> search(Match match, const void* context) {
  Search state{match, context, std::nullopt};
  dl_iterate_phdr(visitImage, &state);
  return state.found;
}

} // namespace

std::optional<LoadedImage> findImage(bool (*visit)(const LoadedImage&, const void*), const void* context) {
  struct Visitor {
    bool (*visit)(const LoadedImage&, const void*);
    const void* context;
  } const visitor{visit, context};
  return search([](const dl_phdr_info&, const LoadedImage& image, const void* data) {
    const auto& v = *static_cast<const Visitor*>(data);
    return v.visit(image, v.context);
  }, &visitor);
}

std::optional<LoadedImage> imageContaining(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  return search([](const dl_phdr_info& info, const LoadedImage&, const void* data) {
    return containsAddress(info, *static_cast<const std::uintptr_t*>(data));
  }, &wanted);
}

std::optional<LoadedImage> imageWithBase(std::uintptr_t base) {
  return search([](const dl_phdr_info&, const LoadedImage& image, const void* data) {
    return image.base == *static_cast<const std::uintptr_t*>(data);
  }, &base);
}

std::optional<LoadedImage> mainProgram() {
  return search([](const dl_phdr_info&, const LoadedImage& image, const void*) { return image.isMainProgram; },
                nullptr);
}

std::string imagePath(const LoadedImage& image) {
  if (!image.isMainProgram) {
    return image.path;
  }
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path;
}

std::optional<LoadedImage> imageNamed(const std::string& name) {
  return findImage([](const LoadedImage& image, const void* context) {
    const auto& query = *static_cast<const std::string*>(context);
    const std::string path = imagePath(image);
    if (query.find('/') != std::string::npos) {
      return path == query;
    }
    const std::size_t slash = path.rfind('/');
    return strcasecmp(path.c_str() + (slash == std::string::npos ? 0 : slash + 1), query.c_str()) == 0;
  }, &name);
}

} // namespace win32
