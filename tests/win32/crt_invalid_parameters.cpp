// The Microsoft C run time's default invalid-parameter handler ends the process. The C run time's
// tests install one that returns, so that a call with an invalid parameter gives the result that is
// documented for "execution allowed to continue", as on the layer.
#include <cstdint>
#include <cstdlib>

namespace {

void carryOn(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, std::uintptr_t) {}

[[maybe_unused]] const _invalid_parameter_handler previousHandler = _set_invalid_parameter_handler(carryOn);

} // namespace
