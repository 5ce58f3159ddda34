// Calls an export the way the 32-bit host does, which compiled C++ cannot express: its own
// exception frame pushed on the FS:[0] chain, ESP left only 4-byte aligned, arguments in EAX, EDX,
// ECX, the company code pushed as 8 bytes, sentinels in EBX, ESI, EDI and EBP across the call,
// and ESP recorded around it. Everything goes through the global `host_call` (HostCall in
// host_guard_i386.cpp). A failure comes back through host_resume_after_failure, called by the
// frame's handler once RtlUnwind has taken the export's frames away.

        .equ TARGET, 0
        .equ ARG_EAX, 4
        .equ ARG_EDX, 8
        .equ ARG_ECX, 12
        .equ STACK_LOW, 16
        .equ STACK_HIGH, 20
        .equ SENTINEL_EBX, 24
        .equ SENTINEL_ESI, 28
        .equ SENTINEL_EDI, 32
        .equ SENTINEL_EBP, 36
        .equ AFTER_EBX, 40
        .equ AFTER_ESI, 44
        .equ AFTER_EDI, 48
        .equ AFTER_EBP, 52
        .equ ESP_BEFORE, 56
        .equ ESP_AFTER, 60
        .equ SAVED_ESP, 64
        .equ FRAME, 68

// Saves the caller's callee-saved registers, registers the exception frame, leaves ESP 4 bytes past
// a 16-byte boundary at the call once `pushed` bytes of arguments are on it (a compiler's code
// would have it on the boundary), then loads the sentinels and the three arguments.
.macro enter_host_call pushed
        pushl %ebp
        pushl %ebx
        pushl %esi
        pushl %edi
        movl %esp, _host_call+SAVED_ESP
        pushl $_host_exception_handler
        pushl %fs:0
        movl %esp, %fs:0
        movl %esp, _host_call+FRAME
        andl $-16, %esp
        subl $(12 - \pushed), %esp
        movl _host_call+SENTINEL_EBX, %ebx
        movl _host_call+SENTINEL_ESI, %esi
        movl _host_call+SENTINEL_EDI, %edi
        movl _host_call+SENTINEL_EBP, %ebp
        movl _host_call+ARG_EAX, %eax
        movl _host_call+ARG_EDX, %edx
        movl _host_call+ARG_ECX, %ecx
        movl %esp, _host_call+ESP_BEFORE
.endm

// Records ESP and the four registers as the export left them.
.macro record_return
        movl %esp, _host_call+ESP_AFTER
        movl %ebx, _host_call+AFTER_EBX
        movl %esi, _host_call+AFTER_ESI
        movl %edi, _host_call+AFTER_EDI
        movl %ebp, _host_call+AFTER_EBP
.endm

        .text

// void host_call_registers(void): DBSyncXE, Ex_F_..., LibExit.
        .globl _host_call_registers
        .def _host_call_registers; .scl 2; .type 32; .endef
_host_call_registers:
        enter_host_call 0
        call *_host_call+TARGET
        record_return
        jmp leave_host_call

// void host_call_stack_double(void): SetEmpresa; the callee is to remove the 8 bytes.
        .globl _host_call_stack_double
        .def _host_call_stack_double; .scl 2; .type 32; .endef
_host_call_stack_double:
        enter_host_call 8
        pushl _host_call+STACK_HIGH
        pushl _host_call+STACK_LOW
        call *_host_call+TARGET
        record_return
        jmp leave_host_call

// void host_resume_after_failure(void): from the frame's handler, after RtlUnwind.
        .globl _host_resume_after_failure
        .def _host_resume_after_failure; .scl 2; .type 32; .endef
_host_resume_after_failure:
// Takes the exception frame off the chain (it is the chain's head again after RtlUnwind), then
// restores the caller's stack and registers: a wrong pop shows in the record instead of here.
leave_host_call:
        movl _host_call+FRAME, %esp
        popl %fs:0
        addl $4, %esp
        popl %edi
        popl %esi
        popl %ebx
        popl %ebp
        ret
