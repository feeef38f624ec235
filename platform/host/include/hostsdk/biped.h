// Biped rigs: a root node whose transform controller leads to the rig's driver, and body nodes that the
// driver places from its keys.
#pragma once

#include "hostsdk/node.h"

// The driver's body-part numbers.
inline constexpr int BIPED_LEFT_ARM = 1;
inline constexpr int BIPED_RIGHT_ARM = 2;
inline constexpr int BIPED_HEAD = 3;
inline constexpr int BIPED_LEFT_LEG = 4;
inline constexpr int BIPED_RIGHT_LEG = 5;
inline constexpr int BIPED_SPINE = 8;
// The vertical track of the body (its centre of mass): the rig's root node.
inline constexpr int BIPED_VERTICAL = 12;

// The driver of one Biped. Its keys are world transforms, kept per body part, link and time; a body node
// shows the key of its part and link at or before the time asked (before the first key, the first one),
// and its rest transform while its part and link have no key.
class HOSTSDK_API IBipDriver11 {
 public:
  // The driver of the Biped whose root node `anim` drives (a root's transform controller), or null for
  // anything else: null, another controller, a body node's controller, a node.
  static IBipDriver11* GetBipDriver11Interface(Animatable* anim);

  // Whether node is a body node of this Biped; if it is, fills its part number and link.
  virtual BOOL GetPartAndLink(INode* node, int& partId, int& link) = 0;

  // A key batch: the keys written until its end are one change of the rig, which its nodes hear of once,
  // at the end. Batches nest; every begin must be ended once.
  virtual void BeginKeyBatch() = 0;
  virtual void EndKeyBatch() = 0;

  // Sets the key of body part partId, link `link`, at t to the world transform tm, replacing a key at t.
  // Outside a batch the rig's nodes hear of it at once.
  virtual void SetPartKey(TimeValue t, const Matrix3& tm, int partId, int link) = 0;

 protected:
  // The rig owns its driver: nobody deletes it through this interface.
  virtual ~IBipDriver11();
};
