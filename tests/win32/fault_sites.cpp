#include "fault_sites.h"

// The same functions for both object formats: ELF with call frame information and the System V
// calling convention (arguments in %rdi, %rsi), or PE with Windows x64 unwind data and the Win64
// calling convention (arguments in %rcx, %rdx; a call leaves 32 bytes of shadow space). The unwind
// data lets a stack walk from a handler pass through the faulting function.
#ifdef _WIN32
#define BEGIN(name)                                                                                              \
  ".globl " #name "\n.def " #name "; .scl 2; .type 32; .endef\n.seh_proc " #name "\n" #name ":\n"
#define END_PROLOGUE ".seh_endprologue\n"
#define END(name) ".seh_endproc\n"
#define ALLOCATE_CALL_FRAME "subq $40, %rsp\n.seh_stackalloc 40\n"
#define FREE_CALL_FRAME "addq $40, %rsp\n"
#define ARGUMENT0 "%rcx"
#define ARGUMENT0_32 "%ecx"
#define ARGUMENT1_32 "%edx"
#else
#define BEGIN(name) ".globl " #name "\n.type " #name ", @function\n" #name ":\n.cfi_startproc\n"
#define END_PROLOGUE ""
#define END(name) ".cfi_endproc\n.size " #name ", . - " #name "\n"
#define ALLOCATE_CALL_FRAME "subq $8, %rsp\n.cfi_adjust_cfa_offset 8\n"
#define FREE_CALL_FRAME "addq $8, %rsp\n.cfi_adjust_cfa_offset -8\n"
#define ARGUMENT0 "%rdi"
#define ARGUMENT0_32 "%edi"
#define ARGUMENT1_32 "%esi"
#endif

// Leaf functions but faultingCall: their return address is at (%rsp) throughout.
asm(".text\n"

    ".globl faultingReadInstruction, faultingReadResume\n"
    BEGIN(faultingRead) END_PROLOGUE
    "    xorl %eax, %eax\n"
    "faultingReadInstruction:\n"
    "    movl (" ARGUMENT0 "), %eax\n"
    "faultingReadResume:\n"
    "    ret\n"
    END(faultingRead)

    ".globl faultingWriteInstruction, faultingWriteResume\n"
    BEGIN(faultingWrite) END_PROLOGUE
    "faultingWriteInstruction:\n"
    "    movl $0x42, (" ARGUMENT0 ")\n"
    "faultingWriteResume:\n"
    "    ret\n"
    END(faultingWrite)

    BEGIN(faultingCall) ALLOCATE_CALL_FRAME END_PROLOGUE
    "    call *" ARGUMENT0 "\n"
    FREE_CALL_FRAME
    "    ret\n"
    END(faultingCall)

    ".globl faultingDivideInstruction, faultingDivideResume\n"
    BEGIN(faultingDivide) END_PROLOGUE
    "    movl " ARGUMENT1_32 ", %r8d\n"
    "    movl " ARGUMENT0_32 ", %eax\n"
    "    cltd\n"
    "faultingDivideInstruction:\n"
    "    idivl %r8d\n"
    "faultingDivideResume:\n"
    "    ret\n"
    END(faultingDivide)

    ".globl faultingUndefinedInstructionAt, faultingUndefinedInstructionResume\n"
    BEGIN(faultingUndefinedInstruction) END_PROLOGUE
    "faultingUndefinedInstructionAt:\n"
    "    ud2\n"
    "faultingUndefinedInstructionResume:\n"
    "    ret\n"
    END(faultingUndefinedInstruction)

    ".globl faultingBreakpointInstruction\n"
    BEGIN(faultingBreakpoint) END_PROLOGUE
    "faultingBreakpointInstruction:\n"
    "    int3\n"
    "    nop\n"
    "    ret\n"
    END(faultingBreakpoint));
