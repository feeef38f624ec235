#include <hostsdk/animatable.h>

#include <mutex>
#include <unordered_map>

#include "hostctl/references.h"

namespace {

// Handles start far above the node handle numbers (1, 2, 3, ...) and above the window handles of our
// Win32 layer (from 0x10010 by 4, which would need some 268 million windows to get here), and step by more
// than one, so that code taking one kind of handle for another finds nothing rather than a wrong object.
constexpr AnimHandle firstHandle = 0x40000000;
constexpr AnimHandle handleStep = 0x10;

class HandleDirectory {
 public:
  AnimHandle add(Animatable* anim) {
    std::lock_guard lock(mutex_);
    AnimHandle handle = next_;
    next_ += handleStep;
    live_.emplace(handle, anim);
    return handle;
  }

  void remove(AnimHandle handle) {
    std::lock_guard lock(mutex_);
    live_.erase(handle);
  }

  Animatable* find(AnimHandle handle) {
    std::lock_guard lock(mutex_);
    auto found = live_.find(handle);
    return found == live_.end() ? nullptr : found->second;
  }

  std::size_t count() {
    std::lock_guard lock(mutex_);
    return live_.size();
  }

 private:
  std::mutex mutex_;
  AnimHandle next_ = firstHandle;
  std::unordered_map<AnimHandle, Animatable*> live_;
};

// Never destroyed: animatables that are static objects of other modules may outlive this one's
// static destructors.
HandleDirectory& handles() {
  static auto* directory = new HandleDirectory;
  return *directory;
}

}  // namespace

Animatable::Animatable() : handle_(handles().add(this)) {}

Animatable::~Animatable() { handles().remove(handle_); }

SClass_ID Animatable::SuperClassID() { return 0; }
Class_ID Animatable::ClassID() { return {}; }
void Animatable::GetClassName(WStr& s, bool) { s = L""; }

int Animatable::NumSubs() { return 0; }
Animatable* Animatable::SubAnim(int) { return nullptr; }
WStr Animatable::SubAnimName(int, bool) { return {}; }

BOOL Animatable::IsAnimated() {
  for (int i = 0; i < NumSubs(); ++i) {
    Animatable* sub = SubAnim(i);
    if (sub && sub->IsAnimated()) return TRUE;
  }
  return FALSE;
}

int Animatable::NumParamBlocks() { return 0; }
IParamBlock2* Animatable::GetParamBlock(int) { return nullptr; }
IParamBlock2* Animatable::GetParamBlockByID(short) { return nullptr; }

void Animatable::DeleteThis() { delete this; }

Animatable* Animatable::GetAnimByHandle(AnimHandle handle) { return handles().find(handle); }

AnimHandle Animatable::GetHandleByAnim(Animatable* anim) { return anim ? anim->handle_ : 0; }

namespace hostctl {

std::size_t liveAnimatableCount() { return handles().count(); }

}  // namespace hostctl
