// Colours of shapes, as red, green and blue bytes. Layouts name colours as the designer stores
// them: one integer 0x00BBGGRR (blue in the high byte), so 15724527 is the light grey 239, 239,
// 239.
#pragma once

#include <cstdint>

namespace calha {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static constexpr Colour from_designer(std::uint32_t bgr) {
    return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
            static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
  }
  friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kSilver{192, 192, 192};

}  // namespace calha
