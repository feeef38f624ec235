// Sole ownership of a host object, which is freed with DeleteThis rather than delete.
#pragma once

#include <hostsdk/hostsdk.h>

#include <memory>

struct DeleteThisDeleter {
  void operator()(Animatable* anim) const { anim->DeleteThis(); }
};

template <class T>
using AnimatableOwner = std::unique_ptr<T, DeleteThisDeleter>;
