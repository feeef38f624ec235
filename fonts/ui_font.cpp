// The UI font, "Microsoft YaHei UI" at 9 points on the screen's vertical resolution.
#include "fonts/ui_font.h"

#include "bridge/bridge_operations.h"

namespace {

constexpr int uiFontPoints = 9;
constexpr int pointsPerInch = 72;
constexpr const wchar_t* uiFontFace = L"Microsoft YaHei UI";

class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

bool createUiFont(FontManager& fonts) {
  if (fonts.uiFont) return true;
  int dotsPerInch = 0;
  {
    const ScreenDc screen;
    if (!screen.get()) return false;
    dotsPerInch = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  // A negative height asks for the character height of the point size (-12 at 96 dots per inch).
  fonts.uiFont = CreateFontW(-MulDiv(uiFontPoints, dotsPerInch, pointsPerInch), /*cWidth=*/0, /*cEscapement=*/0,
                             /*cOrientation=*/0, FW_NORMAL, /*bItalic=*/FALSE, /*bUnderline=*/FALSE,
                             /*bStrikeOut=*/FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, /*iPitchAndFamily=*/0, uiFontFace);
  return fonts.uiFont != nullptr;
}

bool fontStart(FontManager& fonts) { return createUiFont(fonts); }
