// Functions whose one faulting instruction is at a known address (the *Instruction labels), so that
// tests can check ExceptionAddress exactly and resume at the *Resume labels.
#pragma once

extern "C" {
int faultingRead(const void* address);  // movl (address), %eax
void faultingWrite(void* address);      // movl $0x42, (address)
void faultingCall(const void* address); // call *address: an execute fault at `address`
int faultingDivide(int dividend, int divisor);
void faultingUndefinedInstruction(); // ud2
void faultingBreakpoint();           // int3, then a nop

extern const unsigned char faultingReadInstruction[], faultingReadResume[];
extern const unsigned char faultingWriteInstruction[], faultingWriteResume[];
extern const unsigned char faultingDivideInstruction[], faultingDivideResume[];
extern const unsigned char faultingUndefinedInstructionAt[], faultingUndefinedInstructionResume[];
extern const unsigned char faultingBreakpointInstruction[];
}
