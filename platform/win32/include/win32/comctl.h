// comctl32: the window subclassing helpers and the names of the common and standard control
// classes, which every process of the layer has registered. On Windows this is <commctrl.h>.
#pragma once

#include "win32/types.h"
#include "win32/user.h"

#define WC_BUTTONW L"Button"
#define WC_STATICW L"Static"
#define WC_EDITW L"Edit"
#define WC_COMBOBOXW L"ComboBox"
#define WC_LISTBOXW L"ListBox"
#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define STATUSCLASSNAMEW L"msctls_statusbar32"
#define WC_LISTVIEWW L"SysListView32"
#define WC_TREEVIEWW L"SysTreeView32"
#define WC_HEADERW L"SysHeader32"
#define WC_TABCONTROLW L"SysTabControl32"
#define WC_LINK L"SysLink"
#define TOOLTIPS_CLASSW L"tooltips_class32"

typedef LRESULT(CALLBACK* SUBCLASSPROC)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uIdSubclass,
                                        DWORD_PTR dwRefData);

// Each window has a stack of subclasses keyed by (procedure, id), newest first. Setting an existing
// pair only replaces its reference data; DefSubclassProc calls the next older subclass and finally
// the window procedure. A subclass may be removed at any time, also while it runs; removing the
// last one restores the window procedure. Only the thread that owns the window may subclass it.
extern "C" {
WIN32_LAYER_API BOOL WINAPI SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                                              DWORD_PTR dwRefData);
WIN32_LAYER_API BOOL WINAPI GetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                                              DWORD_PTR* pdwRefData);
WIN32_LAYER_API BOOL WINAPI RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass);
WIN32_LAYER_API LRESULT WINAPI DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
}
