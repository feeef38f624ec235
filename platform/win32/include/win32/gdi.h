// gdi32: points and rectangles, fonts, regions, device capabilities and object lifetime, plus
// kernel32's MulDiv, which scales font heights by the DPI. On Windows this is <wingdi.h>.
#pragma once

#include <cstddef>

#include "win32/types.h"

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;

#define LF_FACESIZE 32

typedef struct tagLOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;

// The layouts of 64-bit Windows (WCHAR is wider here, so LOGFONTW's face name takes more room).
static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16 && sizeof(SIZE) == 8);
static_assert(offsetof(LOGFONTW, lfFaceName) == 28);

// Font weights and character sets.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FF_DONTCARE (0 << 4)

// GetDeviceCaps indexes.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// GetObjectType results.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8

// Region complexity, as region functions report it.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

// GetStockObject indexes.
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

extern "C" {
WIN32_LAYER_API int WINAPI GetDeviceCaps(HDC hdc, int index);

// A font records every argument as its LOGFONTW (a face name longer than 31 characters is cut to 31).
WIN32_LAYER_API HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                                         DWORD iPitchAndFamily, LPCWSTR pszFaceName);
WIN32_LAYER_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf);
WIN32_LAYER_API HGDIOBJ WINAPI GetStockObject(int i);

WIN32_LAYER_API HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
WIN32_LAYER_API HRGN WINAPI CreateEllipticRgn(int x1, int y1, int x2, int y2);
WIN32_LAYER_API int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);

// Fonts answer with their LOGFONTW; other objects give 0.
WIN32_LAYER_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
WIN32_LAYER_API DWORD WINAPI GetObjectType(HGDIOBJ h);
// TRUE once for a font or region; FALSE for NULL, a deleted handle or a device context. Stock
// objects answer TRUE and stay valid.
WIN32_LAYER_API BOOL WINAPI DeleteObject(HGDIOBJ ho);

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero; -1 when
// the denominator is 0 or the result does not fit.
WIN32_LAYER_API int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);
}
