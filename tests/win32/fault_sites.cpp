#include "fault_sites.h"

// Leaf functions: the call frame information only has to say that the return address is at (%rsp).
asm(R"(
    .text

    .globl faultingRead, faultingReadInstruction, faultingReadResume
    .type faultingRead, @function
faultingRead:
    .cfi_startproc
    xorl %eax, %eax
faultingReadInstruction:
    movl (%rdi), %eax
faultingReadResume:
    ret
    .cfi_endproc
    .size faultingRead, . - faultingRead

    .globl faultingWrite, faultingWriteInstruction, faultingWriteResume
    .type faultingWrite, @function
faultingWrite:
    .cfi_startproc
faultingWriteInstruction:
    movl $0x42, (%rdi)
faultingWriteResume:
    ret
    .cfi_endproc
    .size faultingWrite, . - faultingWrite

    .globl faultingCall
    .type faultingCall, @function
faultingCall:
    .cfi_startproc
    subq $8, %rsp
    .cfi_adjust_cfa_offset 8
    call *%rdi
    addq $8, %rsp
    .cfi_adjust_cfa_offset -8
    ret
    .cfi_endproc
    .size faultingCall, . - faultingCall

    .globl faultingDivide, faultingDivideInstruction, faultingDivideResume
    .type faultingDivide, @function
faultingDivide:
    .cfi_startproc
    movl %edi, %eax
    cltd
faultingDivideInstruction:
    idivl %esi
faultingDivideResume:
    ret
    .cfi_endproc
    .size faultingDivide, . - faultingDivide

    .globl faultingUndefinedInstruction, faultingUndefinedInstructionAt, faultingUndefinedInstructionResume
    .type faultingUndefinedInstruction, @function
faultingUndefinedInstruction:
    .cfi_startproc
faultingUndefinedInstructionAt:
    ud2
faultingUndefinedInstructionResume:
    ret
    .cfi_endproc
    .size faultingUndefinedInstruction, . - faultingUndefinedInstruction

    .globl faultingBreakpoint, faultingBreakpointInstruction
    .type faultingBreakpoint, @function
faultingBreakpoint:
    .cfi_startproc
faultingBreakpointInstruction:
    int3
    nop
    ret
    .cfi_endproc
    .size faultingBreakpoint, . - faultingBreakpoint
)");
