// Injected faults on Windows, and what the modules hold of the platform, through import entries: while
// an ImportedCalls lives, the calls that the harness, the host layer and the plug-in make of the
// functions below go through replacements. A replacement fails the call when its fault is pending, with
// the result and last error (or errno) that our Win32 layer gives for that fault on Linux, and otherwise
// passes it on; those of the hooks, subclasses and vectored handlers note what was installed.
//
// Only calls through those import entries are seen: a system DLL's own calls, and a function found with
// GetProcAddress, meet no fault and are not noted.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "import_table.h"
#include "injected_fault.h"

class ImportedCalls {
 public:
  // Replaces the entries in each module; nothing pending, nothing noted yet.
  explicit ImportedCalls(const std::vector<HMODULE>& modules);
  // Puts the entries back and clears every pending fault.
  ~ImportedCalls();
  ImportedCalls(const ImportedCalls&) = delete;
  ImportedCalls& operator=(const ImportedCalls&) = delete;

 private:
  std::vector<ImportReplacement> replaced_;
};

// The next `count` calls of the fault's functions fail (replacing any count still pending).
void failNextImportedCalls(InjectedFault fault, unsigned count);
void clearImportedFaults();

// What the calls noted is installed now: hooks not yet removed with UnhookWindowsHookEx, vectored
// handlers not yet removed, and subclasses that comctl32 still has (GetWindowSubclass: a subclass goes
// with its window).
struct ImportedHoldings {
  std::size_t hooks = 0;
  std::size_t subclasses = 0;
  std::size_t exceptionHandlers = 0;
};
ImportedHoldings importedHoldings();
