// The Win32 calls that the test platform can make fail. Each failure looks like the call's own: the
// result and last error (or errno) that platform/win32/control/win32_control.h gives for the fault of
// the same name.
#pragma once

enum class InjectedFault {
  TempPath,
  FileOpen,
  AddHandler,
  RegisterClass,
  CreateWindow,
  SetHook,
  SetSubclass,
  PostMessage,
  GetDC,
  CreateFont,
  DeleteObject,
  EnumWindows,
  SetWindowRgn,
  SetWindowPos,
  CreateRgn,
  CreateAccel,
  CopyAccel,
  count  // the number of faults; keep it last
};
