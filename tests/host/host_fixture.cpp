#include "host_fixture.h"

void HostTest::SetUp() {
  hostctl::resetHost();
  init_MAXScript();
}

void HostTest::TearDown() { hostctl::resetHost(); }
