#include "import_table.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

template <class Type>
Type* at(HMODULE module, DWORD offset) {
  return reinterpret_cast<Type*>(reinterpret_cast<BYTE*>(module) + offset);
}

const IMAGE_DATA_DIRECTORY& importDirectory(HMODULE module) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* headers = at<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
  return headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
}

// An import entry is written through a page that the loader may leave read-only once it has bound it.
bool writeEntry(void** entry, void* function) {
  DWORD protection = 0;
  if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection)) return false;
  *entry = function;
  VirtualProtect(entry, sizeof *entry, protection, &protection);
  return true;
}

}  // namespace

std::vector<void**> importEntries(HMODULE module, const char* dll, const char* function) {
  std::vector<void**> entries;
  const IMAGE_DATA_DIRECTORY& directory = importDirectory(module);
  if (directory.VirtualAddress == 0) return entries;
  for (const auto* descriptor = at<const IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (_stricmp(at<const char>(module, descriptor->Name), dll) != 0) continue;
    // The names are read from the lookup table; the address table beside it holds the bound functions.
    const auto* names = at<const IMAGE_THUNK_DATA>(
        module, descriptor->OriginalFirstThunk != 0 ? descriptor->OriginalFirstThunk : descriptor->FirstThunk);
    auto* addresses = at<IMAGE_THUNK_DATA>(module, descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = at<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
        entries.push_back(reinterpret_cast<void**>(&addresses->u1.Function));
      }
    }
  }
  return entries;
}

ImportReplacement::ImportReplacement(void** entry, void* replacement) : entry_(entry), original_(*entry) {
  if (!writeEntry(entry_, replacement)) {
    throw std::runtime_error("an import entry cannot be made writable (error " + std::to_string(GetLastError()) + ")");
  }
}

ImportReplacement::~ImportReplacement() {
  if (entry_) writeEntry(entry_, original_);
}

ImportReplacement::ImportReplacement(ImportReplacement&& other) noexcept
    : entry_(std::exchange(other.entry_, nullptr)), original_(other.original_) {}
