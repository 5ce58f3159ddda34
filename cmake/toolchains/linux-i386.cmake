# 32-bit Linux (i386), for the one piece of the stand-in that 32-bit Wine's ODBC path loads: the
# plant database extension, which the i386 SQLite ODBC driver opens inside the 32-bit Wine process
# (under qemu-i386, scripts/setup-wine32). Compiled by the machine's multilib g++; the i386
# libraries it links (Nettle, and what configure looks for) come from the 32-bit Wine's sysroot,
# whose loader is also the one that resolves them at run time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

if(DEFINED ENV{CALHA_WIN32_ROOT})
  set(calha_win32_root $ENV{CALHA_WIN32_ROOT})
else()
  set(calha_win32_root $ENV{HOME}/.cache/calha-win32)
endif()
set(CALHA_I386_SYSROOT ${calha_win32_root}/sysroot CACHE PATH
    "The i386 sysroot of the 32-bit Wine (scripts/setup-wine32)")
if(NOT EXISTS ${CALHA_I386_SYSROOT}/usr/lib/i386-linux-gnu/libnettle.so)
  message(FATAL_ERROR "No i386 sysroot at ${CALHA_I386_SYSROOT}: run scripts/setup-wine32 first")
endif()

# SSE2 arithmetic as in the win32 build. The machine's headers serve the i386 build too (they are
# biarch), but for the few that only the i386 multiarch folder holds, found in the sysroot after
# every other folder.
set(calha_i386_flags "-m32 -msse2 -mfpmath=sse -idirafter ${CALHA_I386_SYSROOT}/usr/include/i386-linux-gnu")
set(CMAKE_C_FLAGS_INIT "${calha_i386_flags}")
set(CMAKE_CXX_FLAGS_INIT "${calha_i386_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)

set(CMAKE_FIND_ROOT_PATH ${CALHA_I386_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
