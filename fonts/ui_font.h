// The UI font that the apply passes give the controls.
#pragma once

#include <windows.h>

#include "fonts/font_manager.h"

// Creates the UI font unless it exists; true when it exists afterwards.
bool createUiFont(FontManager& fonts);
