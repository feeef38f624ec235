#include <hostsdk/remap_dir.h>

#include <unordered_map>

namespace {

class CloneDirectory : public RemapDir {
 public:
  RefTargetHandle CloneRef(RefTargetHandle oldTarget) override {
    if (!oldTarget) return nullptr;
    if (RefTargetHandle known = FindMapping(oldTarget)) return known;
    RefTargetHandle clone = oldTarget->Clone(*this);
    if (clone) AddEntry(oldTarget, clone);
    return clone;
  }

  RefTargetHandle FindMapping(RefTargetHandle from) override {
    auto found = clones_.find(from);
    return found == clones_.end() ? nullptr : found->second;
  }

  void AddEntry(RefTargetHandle from, RefTargetHandle to) override { clones_[from] = to; }

  void DeleteThis() override { delete this; }

 private:
  std::unordered_map<RefTargetHandle, RefTargetHandle> clones_;
};

}  // namespace

RemapDir::~RemapDir() = default;

RemapDir* NewRemapDir() { return new CloneDirectory; }
