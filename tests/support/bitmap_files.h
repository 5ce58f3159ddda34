// Windows bitmap files built byte by byte, as the programs that fill the company table write them,
// for the tests of the decoder and of the logo's way to the page.
#pragma once

#include <cstdint>
#include <vector>

namespace calha::test {

inline void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A bitmap file as a Windows program writes it: headers, palette, rows padded to four bytes.
inline std::vector<std::uint8_t> bitmap(int width, int height, int bits,
                                        const std::vector<std::uint32_t>& palette,
                                        const std::vector<std::uint8_t>& pixel_bytes) {
  std::vector<std::uint8_t> b;
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
  b.push_back('B');
  b.push_back('M');
  put32(b, offset + static_cast<std::uint32_t>(pixel_bytes.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(width));
  put32(b, static_cast<std::uint32_t>(height));
  put16(b, 1);
  put16(b, static_cast<std::uint16_t>(bits));
  put32(b, 0);
  put32(b, static_cast<std::uint32_t>(pixel_bytes.size()));
  put32(b, 2835);
  put32(b, 2835);
  put32(b, static_cast<std::uint32_t>(palette.size()));
  put32(b, 0);
  for (std::uint32_t c : palette) put32(b, c & 0xFFFFFF);
  b.insert(b.end(), pixel_bytes.begin(), pixel_bytes.end());
  return b;
}

// The same file with a run-length compression and its encoded pixels.
inline std::vector<std::uint8_t> run_length_bitmap(int width, int height, int bits,
                                                   const std::vector<std::uint32_t>& palette,
                                                   const std::vector<std::uint8_t>& runs) {
  auto b = bitmap(width, height, bits, palette, runs);
  b[30] = bits == 8 ? 1 : 2;
  return b;
}

// An OS/2 bitmap: the 12-byte core header with 16-bit sizes and 3-byte palette entries.
inline std::vector<std::uint8_t> core_bitmap(int width, int height, int bits,
                                             const std::vector<std::uint32_t>& palette,
                                             const std::vector<std::uint8_t>& pixel_bytes) {
  std::vector<std::uint8_t> b;
  const std::uint32_t offset = 14 + 12 + 3 * static_cast<std::uint32_t>(palette.size());
  b.push_back('B');
  b.push_back('M');
  put32(b, offset + static_cast<std::uint32_t>(pixel_bytes.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 12);
  put16(b, static_cast<std::uint16_t>(width));
  put16(b, static_cast<std::uint16_t>(height));
  put16(b, 1);
  put16(b, static_cast<std::uint16_t>(bits));
  for (std::uint32_t c : palette) {
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
  }
  b.insert(b.end(), pixel_bytes.begin(), pixel_bytes.end());
  return b;
}

}  // namespace calha::test
