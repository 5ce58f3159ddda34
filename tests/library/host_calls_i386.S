// Calls an export the way the 32-bit host does, which compiled C++ cannot express: arguments in
// EAX, EDX, ECX, the company code pushed as 8 bytes, sentinels in EBX, ESI, EDI and EBP across the
// call, and ESP recorded around it. Everything goes through the global `host_call` (HostCall in
// register_convention_i386.cpp), because every register has a role during the call.
// The call frame info lets a C++ exception from the export unwind through to the driver.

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

// Saves the caller's callee-saved registers, then loads the sentinels and the three arguments.
.macro enter_host_call
        .cfi_startproc
        pushl %ebp
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %ebp, 0
        pushl %ebx
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %ebx, 0
        pushl %esi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %esi, 0
        pushl %edi
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset %edi, 0
        movl %esp, host_call+SAVED_ESP
        movl host_call+SENTINEL_EBX, %ebx
        movl host_call+SENTINEL_ESI, %esi
        movl host_call+SENTINEL_EDI, %edi
        movl host_call+SENTINEL_EBP, %ebp
        movl host_call+ARG_EAX, %eax
        movl host_call+ARG_EDX, %edx
        movl host_call+ARG_ECX, %ecx
        movl %esp, host_call+ESP_BEFORE
.endm

// Records ESP and the four registers as the export left them, then restores the caller's state
// from the saved stack pointer (so a wrong pop shows in the record instead of crashing here).
.macro leave_host_call
        movl %esp, host_call+ESP_AFTER
        movl %ebx, host_call+AFTER_EBX
        movl %esi, host_call+AFTER_ESI
        movl %edi, host_call+AFTER_EDI
        movl %ebp, host_call+AFTER_EBP
        movl host_call+SAVED_ESP, %esp
        .cfi_def_cfa_offset 20
        popl %edi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %edi
        popl %esi
        .cfi_adjust_cfa_offset -4
        .cfi_restore %esi
        popl %ebx
        .cfi_adjust_cfa_offset -4
        .cfi_restore %ebx
        popl %ebp
        .cfi_adjust_cfa_offset -4
        .cfi_restore %ebp
        ret
        .cfi_endproc
.endm

        .text

// void call_with_registers(void): DBSyncXE, Ex_F_..., LibExit.
        .globl call_with_registers
        .type call_with_registers, @function
call_with_registers:
        enter_host_call
        call *host_call+TARGET
        leave_host_call
        .size call_with_registers, .-call_with_registers

// void call_with_stack_double(void): SetEmpresa; the callee is to remove the 8 bytes.
        .globl call_with_stack_double
        .type call_with_stack_double, @function
call_with_stack_double:
        enter_host_call
        pushl host_call+STACK_HIGH
        .cfi_adjust_cfa_offset 4
        pushl host_call+STACK_LOW
        .cfi_adjust_cfa_offset 4
        call *host_call+TARGET
        .cfi_adjust_cfa_offset -8
        leave_host_call
        .size call_with_stack_double, .-call_with_stack_double

        .section .note.GNU-stack,"",@progbits
