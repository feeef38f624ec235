// Frame metrics as Windows' classic theme has them: a sizing frame of 4 pixels, a dialog frame of
// 3, a thin border of 1, a 19-pixel caption, and client edges inside the frame.
#include "window_frame.h"

#include <algorithm>

#include "coordinates.h"
#include "screen.h"

namespace win32::user {

namespace {

constexpr LONG sizingFrame = 4;
constexpr LONG dialogFrame = 3;
constexpr LONG thinBorder = 1;
constexpr LONG captionBand = 19;
constexpr LONG clientEdge = 2;
constexpr LONG staticEdge = 1;
constexpr POINT minimumTrackSize{112, 27};

LONG frameThickness(DWORD style, DWORD exStyle) {
  if ((style & WS_THICKFRAME) != 0) {
    return sizingFrame;
  }
  if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
    return dialogFrame;
  }
  return (style & WS_BORDER) != 0 ? thinBorder : 0;
}

} // namespace

LONG captionHeight(DWORD style) {
  return (style & WS_CAPTION) == WS_CAPTION ? captionBand : 0;
}

RECT frameInsets(DWORD style, DWORD exStyle) {
  LONG edge = frameThickness(style, exStyle);
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
    edge += clientEdge;
  } else if ((exStyle & WS_EX_STATICEDGE) != 0) {
    edge += staticEdge;
  }
  return RECT{edge, edge + captionHeight(style), edge, edge};
}

RECT clientFromWindowRect(const RECT& windowRect, DWORD style, DWORD exStyle) {
  const RECT insets = frameInsets(style, exStyle);
  RECT client{spanEnd(windowRect.left, insets.left), spanEnd(windowRect.top, insets.top),
              spanEnd(windowRect.right, -insets.right), spanEnd(windowRect.bottom, -insets.bottom)};
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  return client;
}

MINMAXINFO defaultMinMaxInfo(DWORD style, DWORD exStyle) {
  const LONG frame = frameThickness(style, exStyle);
  MINMAXINFO info{};
  info.ptMaxSize = POINT{screenSize.cx + 2 * frame, screenSize.cy + 2 * frame};
  info.ptMaxPosition = POINT{-frame, -frame};
  info.ptMinTrackSize = minimumTrackSize;
  info.ptMaxTrackSize = info.ptMaxSize;
  return info;
}

} // namespace win32::user
