// A fresh host with an initialised script engine for each test.
#pragma once

#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
