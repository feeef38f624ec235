#include "cpu_context.h"

#include <cstring>
#include <utility>

namespace win32 {
namespace {

static_assert(sizeof(_libc_fpstate) == sizeof(XMM_SAVE_AREA32), "the FXSAVE image has one layout");

constexpr std::pair<DWORD64 CONTEXT::*, int> integerRegisters[] = {
    {&CONTEXT::Rax, REG_RAX}, {&CONTEXT::Rcx, REG_RCX}, {&CONTEXT::Rdx, REG_RDX}, {&CONTEXT::Rbx, REG_RBX},
    {&CONTEXT::Rbp, REG_RBP}, {&CONTEXT::Rsi, REG_RSI}, {&CONTEXT::Rdi, REG_RDI}, {&CONTEXT::R8, REG_R8},
    {&CONTEXT::R9, REG_R9},   {&CONTEXT::R10, REG_R10}, {&CONTEXT::R11, REG_R11}, {&CONTEXT::R12, REG_R12},
    {&CONTEXT::R13, REG_R13}, {&CONTEXT::R14, REG_R14}, {&CONTEXT::R15, REG_R15},
};

bool names(const CONTEXT& context, DWORD part) {
  return (context.ContextFlags & part) == part;
}

} // namespace

void captureContext(const ucontext_t& machine, CONTEXT& context) {
  const greg_t* registers = machine.uc_mcontext.gregs;
  context.ContextFlags = CONTEXT_FULL;
  for (const auto& [member, index] : integerRegisters) {
    context.*member = static_cast<DWORD64>(registers[index]);
  }
  context.Rsp = static_cast<DWORD64>(registers[REG_RSP]);
  context.Rip = static_cast<DWORD64>(registers[REG_RIP]);
  context.EFlags = static_cast<DWORD>(registers[REG_EFL]);
  const auto segments = static_cast<unsigned long long>(registers[REG_CSGSFS]); // cs, gs, fs, ss
  context.SegCs = static_cast<WORD>(segments);
  context.SegGs = static_cast<WORD>(segments >> 16);
  context.SegFs = static_cast<WORD>(segments >> 32);
  context.SegSs = static_cast<WORD>(segments >> 48);
  if (machine.uc_mcontext.fpregs != nullptr) {
    std::memcpy(&context.FltSave, machine.uc_mcontext.fpregs, sizeof context.FltSave);
    context.MxCsr = machine.uc_mcontext.fpregs->mxcsr;
  }
}

void applyContext(const CONTEXT& context, ucontext_t& machine) {
  greg_t* registers = machine.uc_mcontext.gregs;
  if (names(context, CONTEXT_CONTROL)) {
    registers[REG_RIP] = static_cast<greg_t>(context.Rip);
    registers[REG_RSP] = static_cast<greg_t>(context.Rsp);
    registers[REG_EFL] = static_cast<greg_t>(context.EFlags); // the kernel keeps the privileged flags
  }
  if (names(context, CONTEXT_INTEGER)) {
    for (const auto& [member, index] : integerRegisters) {
      registers[index] = static_cast<greg_t>(context.*member);
    }
  }
}

} // namespace win32
