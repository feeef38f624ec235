// Marks the font manager busy with an apply pass or with FontStop's restoration for as long as the
// guard lives, also when a failure leaves early. A window procedure that calls back into the font
// manager meanwhile finds it busy: a nested apply pass or stop returns false instead of changing the
// records that the running one works through.
#pragma once

#include "fonts/font_manager.h"

class ApplyingGuard {
 public:
  explicit ApplyingGuard(FontManager& fonts) : fonts_(fonts) { fonts_.fontApplying = true; }
  ~ApplyingGuard() { fonts_.fontApplying = false; }

  ApplyingGuard(const ApplyingGuard&) = delete;
  ApplyingGuard& operator=(const ApplyingGuard&) = delete;

 private:
  FontManager& fonts_;
};
