// What the per-architecture guard of a test host's call (host_guard_x86_64.cpp,
// host_guard_i386.cpp) shares with the common harness.
#pragma once

#include <windows.h>

namespace calha::test {

// True when `call` returned normally, false when the library's failure left it.
bool call_guarded(void (*call)());

// Records the library's failure for expect_failure; false, and nothing recorded, for any other
// exception.
bool record_failure(const EXCEPTION_RECORD& record);

}  // namespace calha::test
