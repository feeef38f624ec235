#include <stdexcept>

#include "biped/biped_control.h"
#include "biped/biped_driver.h"
#include "hostctl/biped_rig.h"
#include "hostctl/scene.h"

namespace hostctl {

namespace {

bool rigHasPart(bipedcore::BipedDriver& driver, bipedcore::PartLink part) {
  for (INode* node : allNodes()) {
    bipedcore::PartLink found{};
    if (driver.GetPartAndLink(node, found.partId, found.link) && found == part) return true;
  }
  return false;
}

}  // namespace

BipedRig::BipedRig(const MCHAR* rootName, const Matrix3& rootTM) : driver_(new bipedcore::BipedDriver) {
  root_ = createNode(rootName, nullptr, new bipedcore::BipedRootControl(driver_, rootTM));
}

IBipDriver11* BipedRig::driver() const { return driver_; }

INode* BipedRig::addPart(const MCHAR* name, int partId, int link, const Matrix3& rest) {
  if (rigHasPart(*driver_, {partId, link})) throw std::invalid_argument("the rig has a node for that part and link");
  return createNode(name, root_, new bipedcore::BipedControl(driver_, {partId, link}, rest));
}

std::optional<Matrix3> BipedRig::keyAt(int partId, int link, TimeValue t) const {
  return driver_->keyAt({partId, link}, t);
}

int BipedRig::keyCount() const { return driver_->keyCount(); }
std::vector<BipedKeyCall> BipedRig::keyCalls() const { return driver_->calls(); }
void BipedRig::clearKeyCalls() { driver_->clearCalls(); }
int BipedRig::openBatches() const { return driver_->openBatches(); }
int BipedRig::unmatchedBatchEnds() const { return driver_->unmatchedEnds(); }
void BipedRig::failKeyWriteAfter(int writes) { driver_->failKeyWriteAfter(writes); }

}  // namespace hostctl
