// The WH_GETMESSAGE hook of the bound bridge, installed for the user-interface thread.
#pragma once

#include <windows.h>

LRESULT CALLBACK bridgeMessageHook(int code, WPARAM wParam, LPARAM lParam);
