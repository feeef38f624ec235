// The fault signal handler: builds the exception record Windows would build for the fault, gives it
// to the vectored handlers, and resumes with their CONTEXT or takes the default action.
#include "fault_signals.h"

#include <signal.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <windows.h>

#include "cpu_context.h"
#include "vectored_handlers.h"

namespace win32 {
namespace {

constexpr std::array<int, 5> faultSignals{SIGSEGV, SIGILL, SIGFPE, SIGBUS, SIGTRAP};

// Read inside the signal handler: the initial-exec model never allocates on access.
__attribute__((tls_model("initial-exec"))) thread_local const FaultInProgress* innermostFault = nullptr;

// The actions ours replaced, one per fault signal; written before ours is installed.
std::array<struct sigaction, faultSignals.size()> previousActions{};

std::size_t slotOf(int signal) {
  std::size_t slot = 0;
  while (faultSignals[slot] != signal) {
    ++slot;
  }
  return slot;
}

// The page-fault error code bits the kernel reports in REG_ERR.
constexpr greg_t pageFaultWrite = 0x2;
constexpr greg_t pageFaultInstructionFetch = 0x10;

// ExceptionInformation[0] of an access violation: 0 read, 1 write, 8 execute.
ULONG_PTR accessKind(const siginfo_t& info, const ucontext_t& machine) {
  const greg_t error = machine.uc_mcontext.gregs[REG_ERR];
  const auto instruction = static_cast<std::uintptr_t>(machine.uc_mcontext.gregs[REG_RIP]);
  if ((error & pageFaultInstructionFetch) != 0 || reinterpret_cast<std::uintptr_t>(info.si_addr) == instruction) {
    return 8;
  }
  return (error & pageFaultWrite) != 0 ? 1 : 0;
}

// A fault just below or a little above the stack pointer is the stack running into its guard.
bool isStackOverflow(const siginfo_t& info, const ucontext_t& machine) {
  const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
  const auto stackPointer = static_cast<std::uintptr_t>(machine.uc_mcontext.gregs[REG_RSP]);
  const std::uintptr_t page = getauxval(AT_PAGESZ);
  return (info.si_code == SEGV_MAPERR || info.si_code == SEGV_ACCERR) && address + page >= stackPointer &&
         address < stackPointer + 16 * page;
}

DWORD floatingPointCode(int code) {
  switch (code) {
  case FPE_INTDIV:
    return EXCEPTION_INT_DIVIDE_BY_ZERO;
  case FPE_INTOVF:
    return EXCEPTION_INT_OVERFLOW;
  case FPE_FLTDIV:
    return EXCEPTION_FLT_DIVIDE_BY_ZERO;
  case FPE_FLTOVF:
    return EXCEPTION_FLT_OVERFLOW;
  case FPE_FLTUND:
    return EXCEPTION_FLT_UNDERFLOW;
  case FPE_FLTRES:
    return EXCEPTION_FLT_INEXACT_RESULT;
  case FPE_FLTSUB:
    return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
  default:
    return EXCEPTION_FLT_INVALID_OPERATION;
  }
}

EXCEPTION_RECORD recordFor(int signal, const siginfo_t& info, const ucontext_t& machine) {
  EXCEPTION_RECORD record{};
  record.ExceptionAddress = reinterpret_cast<PVOID>(machine.uc_mcontext.gregs[REG_RIP]);
  const auto faultAddress = reinterpret_cast<ULONG_PTR>(info.si_addr);
  switch (signal) {
  case SIGSEGV:
    record.ExceptionCode = isStackOverflow(info, machine) ? EXCEPTION_STACK_OVERFLOW : EXCEPTION_ACCESS_VIOLATION;
    record.NumberParameters = 2;
    record.ExceptionInformation[0] = accessKind(info, machine);
    // A general-protection fault (a non-canonical address, say) has no address: Windows gives -1.
    record.ExceptionInformation[1] = info.si_code == SI_KERNEL ? ~ULONG_PTR{0} : faultAddress;
    break;
  case SIGBUS:
    if (info.si_code == BUS_ADRALN) {
      record.ExceptionCode = EXCEPTION_DATATYPE_MISALIGNMENT;
    } else {
      record.ExceptionCode = EXCEPTION_IN_PAGE_ERROR; // [2] is the status of the failed page-in
      record.NumberParameters = 3;
      record.ExceptionInformation[0] = accessKind(info, machine);
      record.ExceptionInformation[1] = faultAddress;
      record.ExceptionInformation[2] = STATUS_IO_DEVICE_ERROR;
    }
    break;
  case SIGILL:
    record.ExceptionCode = EXCEPTION_ILLEGAL_INSTRUCTION;
    break;
  case SIGFPE:
    record.ExceptionCode = floatingPointCode(info.si_code);
    break;
  default: // SIGTRAP
    if (info.si_code == SI_KERNEL) {
      // int3 traps after the instruction; Windows reports the int3 byte itself, in the CONTEXT too.
      record.ExceptionCode = EXCEPTION_BREAKPOINT;
      record.ExceptionAddress = static_cast<BYTE*>(record.ExceptionAddress) - 1;
      record.NumberParameters = 1;
    } else {
      record.ExceptionCode = EXCEPTION_SINGLE_STEP;
    }
    break;
  }
  return record;
}

void setAction(int signal, const struct sigaction& action) {
  sigaction(signal, &action, nullptr);
}

// What happens to a fault no handler continued: the previous action, else death by the signal.
void takeDefaultAction(int signal, siginfo_t* info, void* machine) {
  const struct sigaction& previous = previousActions[slotOf(signal)];
  const bool sent = info->si_code <= 0; // by kill, raise or sigqueue rather than by the CPU
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    previous.sa_sigaction(signal, info, machine);
    return;
  }
  if (previous.sa_handler == SIG_IGN && sent) {
    return;
  }
  if (previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL) {
    previous.sa_handler(signal);
    return;
  }
  // An ignored hardware fault is fatal too: the kernel forces the default action for it.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  setAction(signal, defaultAction);
  if (signal == SIGTRAP || sent) {
    raise(signal); // a trap or a sent signal does not recur on return; delivered once we return
  }
  // Otherwise the faulting instruction runs again on return and the fault kills the process.
}

void onFault(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  auto& machine = *static_cast<ucontext_t*>(context);
  bool continued = false;
  if (info->si_code > 0) {
    EXCEPTION_RECORD record = recordFor(signal, *info, machine);
    CONTEXT cpu{};
    captureContext(machine, cpu);
    cpu.Rip = reinterpret_cast<DWORD64>(record.ExceptionAddress);
    EXCEPTION_POINTERS pointers{&record, &cpu};
    const FaultInProgress fault{reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)),
                                static_cast<std::uintptr_t>(machine.uc_mcontext.gregs[REG_RIP]),
                                reinterpret_cast<std::uintptr_t>(record.ExceptionAddress)};
    const FaultInProgress* const outer = std::exchange(innermostFault, &fault);
    continued = dispatchToVectoredHandlers(pointers);
    innermostFault = outer;
    if (continued) {
      applyContext(cpu, machine);
    }
  }
  if (!continued) {
    takeDefaultAction(signal, info, context);
  }
  errno = savedErrno;
}

bool isOurs(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == onFault;
}

// A thread's alternate signal stack, with a guard page below it, released when the thread ends.
class AlternateSignalStack {
public:
  AlternateSignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) {
      return; // the thread already has one
    }
    const std::size_t guard = getauxval(AT_PAGESZ);
    void* mapping = mmap(nullptr, guard + stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
      return;
    }
    mprotect(mapping, guard, PROT_NONE);
    const stack_t stack{static_cast<char*>(mapping) + guard, 0, stackSize};
    if (sigaltstack(&stack, nullptr) != 0) {
      munmap(mapping, guard + stackSize);
      return;
    }
    mapping_ = mapping;
    stack_ = stack.ss_sp;
  }
  AlternateSignalStack(const AlternateSignalStack&) = delete;
  AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;
  ~AlternateSignalStack() {
    if (mapping_ == nullptr) {
      return;
    }
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == stack_) {
      const stack_t disabled{nullptr, SS_DISABLE, 0};
      sigaltstack(&disabled, nullptr);
    }
    munmap(mapping_, getauxval(AT_PAGESZ) + stackSize);
  }

private:
  // Room for the handlers themselves: they may format text or capture the stack.
  static constexpr std::size_t stackSize = 256 * 1024;
  void* mapping_ = nullptr;
  void* stack_ = nullptr;
};

} // namespace

const FaultInProgress* faultInProgress() {
  return innermostFault;
}

void installFaultSignals() {
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t slot = 0; slot < faultSignals.size(); ++slot) {
    sigaction(faultSignals[slot], &action, &previousActions[slot]);
  }
}

void restoreFaultSignals() {
  for (std::size_t slot = 0; slot < faultSignals.size(); ++slot) {
    struct sigaction current {};
    if (sigaction(faultSignals[slot], nullptr, &current) == 0 && isOurs(current)) {
      setAction(faultSignals[slot], previousActions[slot]);
    }
  }
}

void provideAlternateSignalStack() {
  static thread_local const AlternateSignalStack stack;
}

} // namespace win32
