// The test platform's calls that both sides make the same way, over the calls of each side.
#include "platform_support.h"

#include <stdexcept>

std::size_t pumpMessages() {
  std::size_t budget = 10000;
  const std::size_t dispatched = pumpMessages(budget);
  if (budget == 0) throw std::runtime_error("the message loop did not become idle within 10,000 messages");
  return dispatched;
}

void keyPress(BYTE virtualKey) {
  keyDown(virtualKey);
  keyUp(virtualKey);
}

std::optional<LOGFONTW> fontInfo(HFONT font) {
  LOGFONTW description{};
  if (!font || GetObjectW(font, sizeof description, &description) != sizeof description) return std::nullopt;
  return description;
}
