// The standard and common controls, as far as the layer's users rely on them: each but the track bar
// keeps the font given with WM_SETFONT and answers it with WM_GETFONT. Static, Button, Edit, list and combo boxes
// start without a font (WM_GETFONT is NULL); the status bar, list view and tree view start with a
// font of their own and return to it on WM_SETFONT(NULL); a tooltip keeps a copy of each font it is
// given and keeps its last copy on WM_SETFONT(NULL). Buttons also answer BM_GETCHECK and BM_SETCHECK,
// and tell their parent of a mouse click (BM_CLICK sends one) and, where the style asks for it, of a
// double click; a BS_NOTIFY button also of gaining and losing the focus. An edit control asks its parent
// for its colours as it paints. A control keeps its state in its window extra bytes.
#include "standard_controls.h"

#include <new>
#include <optional>

#include <windows.h>

#include <win32/comctl.h>
#include <win32/user.h>

#include "gdi_fonts.h"
#include "gdi_object_table.h"
#include "region.h"

namespace win32::user {

namespace {

enum Slot : int { currentFontSlot = 0, defaultFontSlot = 8, checkStateSlot = 16 };
constexpr int controlExtraBytes = 24;

enum class FontPolicy { NoDefault, OwnDefault, OwnCopy };

HFONT slotFont(HWND window, Slot slot) {
  return reinterpret_cast<HFONT>(GetWindowLongPtrW(window, slot));
}

void setSlotFont(HWND window, Slot slot, HFONT font) {
  SetWindowLongPtrW(window, slot, reinterpret_cast<LONG_PTR>(font));
}

template <FontPolicy policy>
LRESULT handleControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if constexpr (policy != FontPolicy::NoDefault) {
        setSlotFont(window, defaultFontSlot, createFontRecord(makeLogFont(-11, FW_NORMAL, L"MS Shell Dlg")));
      }
      return 0;
    case WM_GETFONT: {
      const HFONT current = slotFont(window, currentFontSlot);
      return reinterpret_cast<LRESULT>(current != nullptr ? current : slotFont(window, defaultFontSlot));
    }
    case WM_SETFONT: {
      const auto font = reinterpret_cast<HFONT>(wParam);
      if constexpr (policy == FontPolicy::OwnCopy) {
        if (font != nullptr) {
          if (const std::optional<LOGFONTW> info = fontRecord(font)) {
            deleteFontRecord(slotFont(window, currentFontSlot));
            setSlotFont(window, currentFontSlot, createFontRecord(*info));
          }
        }
      } else {
        setSlotFont(window, currentFontSlot, font);
      }
      if (LOWORD(lParam) != 0) {
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    }
    case WM_NCDESTROY:
      deleteFontRecord(slotFont(window, defaultFontSlot));
      if constexpr (policy == FontPolicy::OwnCopy) {
        deleteFontRecord(slotFont(window, currentFontSlot));
      }
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

DWORD buttonStyle(HWND window) {
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool togglesOnClick(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_AUTO3STATE;
}

// Radio, user and owner-drawn buttons report double clicks, others only with BS_NOTIFY; for the rest
// the second press of a double click is a press like the first.
bool reportsDoubleClicks(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return (style & BS_NOTIFY) != 0 || type == BS_RADIOBUTTON || type == BS_USERBUTTON || type == BS_OWNERDRAW;
}

void notifyParent(HWND window, WORD code) {
  if (const HWND parent = GetParent(window)) {
    const auto id = static_cast<WORD>(GetDlgCtrlID(window));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
  }
}

// A press takes the focus and captures the mouse until the release.
void press(HWND window) {
  SetFocus(window);
  SetCapture(window);
}

// A release inside the button while it still has the capture completes a click: an automatic check
// box flips, then the parent is told.
void release(HWND window, LPARAM lParam) {
  if (GetCapture() != window) return;
  ReleaseCapture();
  RECT client{};
  GetClientRect(window, &client);
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (!containsPoint(client, point)) return;
  if (togglesOnClick(buttonStyle(window))) {
    const LONG_PTR checked = GetWindowLongPtrW(window, checkStateSlot);
    SetWindowLongPtrW(window, checkStateSlot, checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  }
  notifyParent(window, BN_CLICKED);
}

LRESULT handleButtonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return GetWindowLongPtrW(window, checkStateSlot);
    case BM_SETCHECK:
      SetWindowLongPtrW(window, checkStateSlot, static_cast<LONG_PTR>(wParam));
      return 0;
    case BM_CLICK:
      // The button receives a press and a release at its client origin, as on Windows.
      SendMessageW(window, WM_LBUTTONDOWN, 0, 0);
      SendMessageW(window, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (reportsDoubleClicks(buttonStyle(window))) {
        notifyParent(window, BN_DOUBLECLICKED);
      } else {
        press(window);
      }
      return 0;
    case WM_LBUTTONDOWN:
      press(window);
      return 0;
    case WM_LBUTTONUP:
      release(window, lParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if ((buttonStyle(window) & BS_NOTIFY) != 0) {
        notifyParent(window, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      }
      return handleControlMessage<FontPolicy::NoDefault>(window, message, wParam, lParam);
    default:
      return handleControlMessage<FontPolicy::NoDefault>(window, message, wParam, lParam);
  }
}

// An edit control asks its parent for its colours as it paints, with the paint DC: WM_CTLCOLORSTATIC
// when it is read-only or disabled, else WM_CTLCOLOREDIT. (The layer draws no pixels, so the brush
// answered is not used.) Enabled or disabled, it paints again in its new colours.
UINT colourRequest(HWND window) {
  const bool readOnly = (GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY) != 0;
  return readOnly || !IsWindowEnabled(window) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
}

LRESULT handleEditMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(window, &paint);
      if (const HWND parent = GetParent(window)) {
        SendMessageW(parent, colourRequest(window), reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    default:
      return handleControlMessage<FontPolicy::NoDefault>(window, message, wParam, lParam);
  }
}

// The window procedure of a control: running out of memory fails the control's creation or answers
// 0, as a real control would, instead of letting the exception leave the window procedure.
template <LRESULT (*handleMessage)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return handleMessage(window, message, wParam, lParam);
  } catch (const std::bad_alloc&) {
    return message == WM_CREATE ? -1 : 0;
  }
}

constexpr WNDPROC plainControl = controlProcedure<handleControlMessage<FontPolicy::NoDefault>>;
constexpr WNDPROC ownFontControl = controlProcedure<handleControlMessage<FontPolicy::OwnDefault>>;
constexpr WNDPROC fontCopyingControl = controlProcedure<handleControlMessage<FontPolicy::OwnCopy>>;
constexpr WNDPROC buttonControl = controlProcedure<handleButtonMessage>;
constexpr WNDPROC editControl = controlProcedure<handleEditMessage>;

void registerStandard(ClassTable& classes, LPCWSTR name, WNDPROC procedure, UINT style, int extraBytes) {
  WindowClass windowClass;
  windowClass.name = name;
  windowClass.procedure = procedure;
  windowClass.style = style;
  windowClass.windowExtraBytes = extraBytes;
  windowClass.standard = true;
  classes.add(std::move(windowClass));
}

} // namespace

std::shared_ptr<WindowClass> registerSystemClass(ClassTable& classes, LPCWSTR name) {
  registerStandard(classes, name, DefWindowProcW, 0, 0);
  return classes.findExact(name, nullptr);
}

void registerStandardClasses(ClassTable& classes) {
  const struct {
    LPCWSTR name;
    WNDPROC procedure;
  } controls[] = {
      {WC_BUTTONW, buttonControl},
      {WC_STATICW, plainControl},
      {WC_EDITW, editControl},
      {WC_COMBOBOXW, plainControl},
      {L"ComboLBox", plainControl},
      {WC_LISTBOXW, plainControl},
      {TRACKBAR_CLASSW, DefWindowProcW}, // keeps no font, as Wine's
      {WC_HEADERW, plainControl},
      {WC_TABCONTROLW, plainControl},
      {WC_LINK, plainControl},
      {L"RichEdit20W", plainControl},
      {L"RICHEDIT50W", plainControl},
      {STATUSCLASSNAMEW, ownFontControl},
      {WC_LISTVIEWW, ownFontControl},
      {WC_TREEVIEWW, ownFontControl},
      {TOOLTIPS_CLASSW, fontCopyingControl},
  };
  for (const auto& [name, procedure] : controls) {
    registerStandard(classes, name, procedure, CS_DBLCLKS | CS_PARENTDC, controlExtraBytes);
  }
}

} // namespace win32::user
