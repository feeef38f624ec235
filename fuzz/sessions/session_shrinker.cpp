#include "session_shrinker.h"

#include <algorithm>

std::vector<std::string> shrinkLines(std::vector<std::string> lines,
                                     const std::function<bool(const std::vector<std::string>&)>& stillFails) {
  for (size_t chunk = std::max<size_t>(lines.size() / 2, 1); chunk > 0; chunk /= 2) {
    bool dropped = true;
    // At one chunk size, sweep until a whole sweep drops nothing; then halve it.
    while (dropped) {
      dropped = false;
      for (size_t start = 0; start < lines.size();) {
        std::vector<std::string> candidate = lines;
        const size_t end = std::min(start + chunk, candidate.size());
        candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                        candidate.begin() + static_cast<std::ptrdiff_t>(end));
        if (!candidate.empty() && stillFails(candidate)) {
          lines = std::move(candidate);
          dropped = true;
        } else {
          start += chunk;
        }
      }
    }
  }
  return lines;
}
