// What the tests of the exports send, shared by the native test and the i386 convention probe so
// both check the same cases: the modal flag with garbage above its byte, company codes, settings.
#pragma once

#include <cstdint>

namespace calha::library::cases {

struct ModalCase {
  std::uint32_t register_value;  // the whole second register (EDX); only its low byte is the flag
  bool modal;
};

inline constexpr ModalCase kModalCases[] = {
    {0x00000000, false}, {0x00000001, true},  {0x000000FF, true}, {0x00000080, true},
    {0xFFFFFF00, false}, {0x12345600, false}, {0xDEADBE01, true}, {0x00000100, false},
};

// Whole, fractional, negative zero, beyond 32 bits, and the smallest step above 1.
inline constexpr double kCompanyCodes[] = {12.0, 0.0, -0.0, 5.25, 4294967296.5, 1.0000000000000002};

// Settings in the ANSI code page (Windows-1252 "operação"), with CR LF line ends.
inline constexpr char kSettings[] =
    "SERVER NAME=plant\r\nUSER NAME=opera\xE7\xE3o\r\nDEFAULT COMPANY=3\r\n";

}  // namespace calha::library::cases
