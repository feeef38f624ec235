// Control of Biped rigs in the scene for tests and the harness: making rigs and their body nodes,
// reading their keys and the calls made to their drivers, and making key writes fail.
#pragma once

#include <hostsdk/biped.h>

#include <optional>
#include <vector>

namespace bipedcore {
class BipedDriver;
}

namespace hostctl {

// One call made to a rig's driver, in the order made. A key write is recorded whether or not it
// succeeded.
struct BipedKeyCall {
  enum class Kind { begin, end, write };
  Kind kind;
  // Of a key write.
  TimeValue time = 0;
  int partId = 0;
  int link = 0;
  Matrix3 tm{};
};

// A rig of the scene. The object is a view: the rig lives as long as its nodes (or the scene), and a
// view must not be used once they are all deleted.
class HOSTSDK_API BipedRig {
 public:
  // A new rig whose root node `rootName` (a top-level node) is the body's vertical track, BIPED_VERTICAL
  // link 0, at rootTM while that has no key.
  explicit BipedRig(const MCHAR* rootName, const Matrix3& rootTM = Matrix3(1));

  INode* root() const { return root_; }
  IBipDriver11* driver() const;

  // A new body node of the rig, a child of the root, for part partId and link `link`, at rest while its
  // part has no key. Throws std::invalid_argument when the rig already has a node for that part and link.
  INode* addPart(const MCHAR* name, int partId, int link, const Matrix3& rest = Matrix3(1));

  // The key of the part and link at exactly t.
  std::optional<Matrix3> keyAt(int partId, int link, TimeValue t) const;
  // Keys of every part and link together.
  int keyCount() const;

  std::vector<BipedKeyCall> keyCalls() const;
  void clearKeyCalls();
  // Batches begun and not ended yet.
  int openBatches() const;
  // Ends called while no batch was open (they are ignored otherwise).
  int unmatchedBatchEnds() const;

  // After `writes` more successful key writes, the next one throws RuntimeError "Biped key write
  // failed" and stores nothing; the writes after it succeed again. Negative cancels.
  void failKeyWriteAfter(int writes);

 private:
  INode* root_;
  bipedcore::BipedDriver* driver_;
};

}  // namespace hostctl
