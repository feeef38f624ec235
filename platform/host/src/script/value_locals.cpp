#include <hostsdk/script/thread_locals.h>

#include "thread_states.h"

HS_Exit_ValueLocal_Scope::HS_Exit_ValueLocal_Scope(bool restore, HostScript_TLS* tls)
    : restore_(restore), tls_(tls ? tls : &threadstates::current()), saved_(tls_->current_locals_frame) {}

HS_Exit_ValueLocal_Scope::~HS_Exit_ValueLocal_Scope() {
  if (restore_) tls_->current_locals_frame = saved_;
}

ScopedValueLocals::ScopedValueLocals(int count)
    : slots_(static_cast<size_t>(count > 0 ? count : 0), nullptr),
      tls_(&threadstates::current()),
      frame_{tls_->current_locals_frame, static_cast<int>(slots_.size()), slots_.data()} {
  tls_->current_locals_frame = &frame_;
}

ScopedValueLocals::~ScopedValueLocals() { tls_->current_locals_frame = frame_.previous; }
