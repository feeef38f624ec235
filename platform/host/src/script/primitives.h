// The registry of every primitive that exists, for engine start-up.
#pragma once

namespace primitives {

// Makes every existing primitive the global of its name.
void defineAll();

}  // namespace primitives
