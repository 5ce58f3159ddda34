// PNG as its standard lays it out: the signature, IHDR, one IDAT holding the zlib stream of the
// rows (each with filter type 0, none) and IEND, every chunk with its CRC-32 (libdeflate's). The
// IDAT's bytes are made in place in the PNG, no copy of the stream.
#include "report/cairo/png_encoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/cairo/flat_deflate.h"

namespace calha {
namespace {

void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

// The chunk whose length and type start at `start`, its data appended after them: the length is
// set and the CRC added.
void close_chunk(std::string& out, std::size_t start) {
  const auto size = static_cast<std::uint32_t>(out.size() - start - 8);
  for (int i = 0; i < 4; ++i) out[start + i] = static_cast<char>(size >> (24 - 8 * i) & 0xFF);
  put_u32(out, libdeflate_crc32(0, out.data() + start + 4, out.size() - start - 4));
}

std::size_t open_chunk(std::string& out, std::string_view type) {
  const std::size_t start = out.size();
  out.append(4, '\0');
  out += type;
  return start;
}

const std::uint32_t* row_of(const unsigned char* pixels, int stride, int y) {
  return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
}

// Whether every pixel's red, green and blue are equal: each pixel's bytes compared with the next
// byte up, two pixels at a time, gathered over a row so the loop has no branch.
bool all_grey(const unsigned char* pixels, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = row_of(pixels, stride, y);
    if (y > 0 && std::memcmp(row, row_of(pixels, stride, y - 1), width * 4u) == 0) continue;
    std::uint64_t unlike = 0;
    int x = 0;
    for (; x + 2 <= width; x += 2) {
      std::uint64_t two;
      std::memcpy(&two, row + x, 8);
      unlike |= two ^ two >> 8;
    }
    if (x < width) unlike |= row[x] ^ row[x] >> 8;
    if (unlike & 0x0000FFFF0000FFFF) return false;
  }
  return true;
}

}  // namespace

std::string encode_png(const unsigned char* pixels, int width, int height, int stride) {
  const bool grey = all_grey(pixels, width, height, stride);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::size_t chunk = open_chunk(png, "IHDR");
  put_u32(png, static_cast<std::uint32_t>(width));
  put_u32(png, static_cast<std::uint32_t>(height));
  png += {8, static_cast<char>(grey ? 0 : 2), 0, 0, 0};  // depth, colour type, methods
  close_chunk(png, chunk);
  chunk = open_chunk(png, "IDAT");
  append_flat_zlib(png, pixels, width, height, stride, grey);
  close_chunk(png, chunk);
  close_chunk(png, open_chunk(png, "IEND"));
  return png;
}

}  // namespace calha
