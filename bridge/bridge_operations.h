// The bridge operations that the dispatch routes to, grouped by the subsystem that owns them.
#pragma once

#include <windows.h>

#include <hostsdk/hostsdk.h>

class NativeBridge;
struct FontManager;

// Clients and binding.
bool startClient(NativeBridge& bridge, HWND mainWindow, const MCHAR* client);
void disposeClient(NativeBridge& bridge, const MCHAR* client);
void postNotification(NativeBridge& bridge);

// Pick locks.
void setPickLocks(NativeBridge& bridge, const MCHAR* token, const MCHAR* handles);

// Window shape and track-bar functions.
void refreshTrackBars(NativeBridge& bridge);
bool applyPoseEllipse(HWND window);
bool clearPoseEllipse(HWND window);
bool applyLegacySlider(HWND slider, HWND anchor);

// Biped pose services.
Value* capturePose(const MCHAR* root, const MCHAR* chosen, TimeValue time, bool legs);
void commitPose(Value* pose, int mask);
Value* batchSpineUpdates(Value* root, Value* fn, Value* rotations);

// Font manager.
bool fontStart(FontManager& fonts);
bool fontStop(FontManager& fonts);
void fontBeginScope(FontManager& fonts);
void fontEndScope(FontManager& fonts);
bool fontApply(FontManager& fonts, HWND window);
Value* fontQtHandles(FontManager& fonts);
