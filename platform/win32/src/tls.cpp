// Thread-local storage slots. Each allocated index has a generation number; a thread's cell only
// counts while it carries the index's current generation, so a newly allocated index reads as NULL
// in every thread, as Windows guarantees, without touching other threads' cells.
#include <array>
#include <atomic>
#include <cstdint>
#include <new>
#include <vector>

#include <windows.h>

namespace {

// The number of TLS indexes a Windows process has (64 plus 1024 expansion slots).
constexpr DWORD indexCount = 1088;
constexpr std::uint64_t freeIndex = 0;

std::array<std::atomic<std::uint64_t>, indexCount> generations{};
std::atomic<std::uint64_t> lastGeneration{freeIndex};

struct Cell {
  std::uint64_t generation = freeIndex;
  LPVOID value = nullptr;
};
thread_local std::vector<Cell> cells;

// The index's current generation, or freeIndex (with ERROR_INVALID_PARAMETER) if it is not allocated.
std::uint64_t allocatedGeneration(DWORD index) {
  const std::uint64_t generation = index < indexCount ? generations[index].load(std::memory_order_acquire) : freeIndex;
  if (generation == freeIndex) {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  return generation;
}

} // namespace

extern "C" {

WIN32_LAYER_API DWORD WINAPI TlsAlloc() {
  const std::uint64_t generation = lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
  for (DWORD index = 0; index < indexCount; ++index) {
    std::uint64_t expected = freeIndex;
    if (generations[index].compare_exchange_strong(expected, generation, std::memory_order_acq_rel)) {
      return index;
    }
  }
  SetLastError(ERROR_NO_MORE_ITEMS);
  return TLS_OUT_OF_INDEXES;
}

WIN32_LAYER_API BOOL WINAPI TlsFree(DWORD dwTlsIndex) {
  std::uint64_t generation = allocatedGeneration(dwTlsIndex);
  if (generation == freeIndex || !generations[dwTlsIndex].compare_exchange_strong(generation, freeIndex)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

WIN32_LAYER_API LPVOID WINAPI TlsGetValue(DWORD dwTlsIndex) {
  const std::uint64_t generation = allocatedGeneration(dwTlsIndex);
  if (generation == freeIndex) {
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS); // documented: a successful TlsGetValue clears the last error
  if (dwTlsIndex >= cells.size() || cells[dwTlsIndex].generation != generation) {
    return nullptr;
  }
  return cells[dwTlsIndex].value;
}

WIN32_LAYER_API BOOL WINAPI TlsSetValue(DWORD dwTlsIndex, LPVOID lpTlsValue) {
  const std::uint64_t generation = allocatedGeneration(dwTlsIndex);
  if (generation == freeIndex) {
    return FALSE;
  }
  if (dwTlsIndex >= cells.size()) {
    try {
      cells.resize(dwTlsIndex + 1);
    } catch (const std::bad_alloc&) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return FALSE;
    }
  }
  cells[dwTlsIndex] = Cell{generation, lpTlsValue};
  return TRUE;
}

} // extern "C"
