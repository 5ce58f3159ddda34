// A decoded picture the report can draw: width, height and 32-bit 0xAARRGGBB pixels, top row
// first. Company logos arrive as Windows bitmap files and are read by read_windows_bitmap.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace calha {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, row by row from the top

  std::uint32_t pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

// The most pixels across and down a picture needs where it prints.
struct PixelSize {
  int width = std::numeric_limits<int>::max();
  int height = std::numeric_limits<int>::max();
};

// Decodes a Windows bitmap file (BITMAPFILEHEADER + the 12-byte core header, BITMAPINFOHEADER or
// a later header): uncompressed 1, 4, 8, 24 and 32 bits per pixel, 16 and 32 bits with or without
// bit fields, bottom-up or top-down; 8 and 4 bits run-length encoded (pixels the runs skip are
// transparent). A picture larger than `fit` is scaled down while it is decoded, aspect kept, to
// the largest size inside `fit` (each pixel the average of those it covers), so it never exists
// whole in memory. Anything else, truncated or inconsistent bytes, more than 64 M pixels, or a
// run-length file declaring far more pixels than its bytes could draw give nullopt.
std::optional<Image> read_windows_bitmap(std::span<const std::uint8_t> bytes, PixelSize fit = {});

}  // namespace calha
