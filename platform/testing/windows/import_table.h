// The import address table of a loaded module: the entries through which its calls of another DLL's
// function go, found by the DLL's and the function's names, and replaced for as long as an
// ImportReplacement lives.
#pragma once

#include <windows.h>

#include <vector>

// The import address table entries of `module` for `function` of `dll` (compared without case), imported
// by name. Empty when the module does not import it.
std::vector<void**> importEntries(HMODULE module, const char* dll, const char* function);

// Writes `replacement` into an import entry and puts the entry's function back on destruction.
class ImportReplacement {
 public:
  ImportReplacement(void** entry, void* replacement);
  ~ImportReplacement();
  ImportReplacement(ImportReplacement&& other) noexcept;
  ImportReplacement& operator=(ImportReplacement&&) = delete;
  ImportReplacement(const ImportReplacement&) = delete;
  ImportReplacement& operator=(const ImportReplacement&) = delete;

  // The function the entry held before.
  void* original() const { return original_; }

 private:
  void** entry_;
  void* original_;
};
