#include "host_fixture.h"

void HostTest::SetUp() {
  hostctl::resetHost();
  init_HostScript();
}

void HostTest::TearDown() { hostctl::resetHost(); }
