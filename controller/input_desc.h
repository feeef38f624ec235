// The class descriptor through which the host lists, names and creates the controller class.
#pragma once

#include <hostsdk/hostsdk.h>

class InputDesc : public ClassDesc2 {
 public:
  int IsPublic() override;
  void* Create(BOOL loading) override;
  const MCHAR* ClassName() override;
  const MCHAR* NonLocalizedClassName() override;
  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;
  const MCHAR* Category() override;
  const MCHAR* InternalName() override;
  HINSTANCE HInstance() override;
};
