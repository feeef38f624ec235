// Published interfaces: what the host and script call by function id.
#pragma once

#include "hostsdk/fp_value.h"
#include "hostsdk/heap.h"
#include "hostsdk/interface_id.h"

class FPInterfaceDesc;

class HOSTSDK_API FPInterface : public HostHeapOperators {
 public:
  virtual ~FPInterface();

  virtual FPInterfaceDesc* GetDesc() = 0;

  enum LifetimeType { noRelease, serverControlled, wantsRelease };
  virtual LifetimeType LifetimeControl() { return noRelease; }

  // Each form calls DispatchFn with the function id, the time, a result slot (a discarded one when the
  // caller gives none) and the arguments.
  FPStatus Invoke(FunctionID fid, TimeValue t = 0, FPParams* params = nullptr);
  FPStatus Invoke(FunctionID fid, TimeValue t, FPValue& result, FPParams* params = nullptr);
  FPStatus Invoke(FunctionID fid, FPValue& result, FPParams* params = nullptr);

 protected:
  // Runs function `fid`; an interface that publishes functions overrides it.
  virtual FPStatus DispatchFn(FunctionID fid, TimeValue t, FPValue& result, FPParams* params);
};
