// The four functions the host application calls by name, with the argument passing it uses.
// The 32-bit host passes register arguments in EAX, EDX, ECX and pops nothing, pushes the company
// code for SetEmpresa and expects it removed (stdcall), and keeps its stack only 4-byte aligned.
#pragma once

#include <cstdint>

#if defined(__i386__)
// regparm(3) on a cdecl function: arguments in EAX, EDX, ECX, nothing popped on return.
// force_align_arg_pointer: the host keeps ESP 4-byte aligned, our code assumes 16.
#define CALHA_HOST_REGISTER_CALL __attribute__((regparm(3), force_align_arg_pointer))
#define CALHA_HOST_STDCALL __attribute__((stdcall, force_align_arg_pointer))
#define CALHA_HOST_PLAIN_CALL __attribute__((force_align_arg_pointer))
#else
// 64-bit Windows and Linux have one calling convention each, and an aligned stack.
#define CALHA_HOST_REGISTER_CALL
#define CALHA_HOST_STDCALL
#define CALHA_HOST_PLAIN_CALL
#endif

extern "C" {

// Two ignored 32-bit values, then the settings text (lines of key=value in the ANSI code page).
CALHA_HOST_REGISTER_CALL void DBSyncXE(std::int32_t ignored_first, std::int32_t ignored_second,
                                       const char* settings_ansi);

// The company code as an 8-byte double on the stack; the callee removes it.
CALHA_HOST_STDCALL void SetEmpresa(double codigo_empresa);

CALHA_HOST_PLAIN_CALL void LibExit();

// An ignored 32-bit value, then the modal flag in the low byte of the second register; the upper
// bytes of that register carry whatever the host left there and are not read.
CALHA_HOST_REGISTER_CALL void Ex_F_RRastreabilidade_CalhaSangria(std::int32_t ignored,
                                                                 std::uint32_t modal_flag);

}  // extern "C"

namespace calha::library {

// On Windows a failed export leaves by RaiseException with this code (severity error, customer
// bit set, then "CAS"), the flag EXCEPTION_NONCONTINUABLE and one parameter: a pointer to the
// failure's message, UTF-16 and NUL-terminated, valid on that thread until the next failure.
// Natively a failed export lets the library's C++ exception (a std::exception) propagate.
inline constexpr std::uint32_t kExportFailureCode = 0xE0434153;

}  // namespace calha::library
