// CreateInstance failures back to none pending: part of a scene reset.
#pragma once

namespace animcore {

void cancelCreateInstanceFailures();

}  // namespace animcore
