// A host that takes no more core interfaces: registrations are refused until it takes them again or is
// reset, and the interfaces already registered stay.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include "host_fixture.h"

namespace {

class Published : public FPStaticInterface {
 public:
  Published(Interface_ID id, const MCHAR* name) { LoadDescriptor(id, name, 0, nullptr, FP_CORE, fp_end); }
};

using RefusedRegistrationTest = HostTest;

TEST_F(RefusedRegistrationTest, RegistrationsAreRefusedWhileSetAndUntilAReset) {
  Published kept(Interface_ID(0x11, 0x22), L"Kept");
  Published refused(Interface_ID(0x11, 0x23), L"Refused");
  RegisterCOREInterface(&kept);
  hostctl::refuseCoreInterfaceRegistrations(true);
  RegisterCOREInterface(&refused);
  EXPECT_EQ(GetCOREInterface(Interface_ID(0x11, 0x23)), nullptr);
  EXPECT_EQ(GetCOREInterface(Interface_ID(0x11, 0x22)), &kept);

  hostctl::refuseCoreInterfaceRegistrations(false);
  RegisterCOREInterface(&refused);
  EXPECT_EQ(GetCOREInterface(Interface_ID(0x11, 0x23)), &refused);

  hostctl::refuseCoreInterfaceRegistrations(true);
  hostctl::resetHost();
  RegisterCOREInterface(&kept);
  EXPECT_EQ(GetCOREInterface(Interface_ID(0x11, 0x22)), &kept);
}

}  // namespace
