#include <hostsdk/fp_interface.h>

FPInterface::~FPInterface() = default;

FPStatus FPInterface::Invoke(FunctionID fid, TimeValue t, FPParams* params) {
  FPValue discarded;
  return DispatchFn(fid, t, discarded, params);
}

FPStatus FPInterface::Invoke(FunctionID fid, TimeValue t, FPValue& result, FPParams* params) {
  return DispatchFn(fid, t, result, params);
}

FPStatus FPInterface::Invoke(FunctionID fid, FPValue& result, FPParams* params) {
  return DispatchFn(fid, 0, result, params);
}

FPStatus FPInterface::DispatchFn(FunctionID, TimeValue, FPValue&, FPParams*) { return FPS_NO_SUCH_FUNCTION; }
