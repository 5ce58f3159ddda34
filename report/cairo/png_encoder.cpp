// PNG as its standard lays it out: the signature, IHDR, one IDAT holding the zlib stream of the
// rows (each with filter type 0, none) and IEND, every chunk with its CRC. libdeflate, which the
// PDF writer deflates with, makes the zlib stream in one call.
#include "report/cairo/png_encoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace calha {
namespace {

// The fastest level: on report pages it makes files a little smaller than libpng's default.
constexpr int kDeflateLevel = 1;

void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

void put_chunk(std::string& out, std::string_view type, const void* data, std::size_t size) {
  put_u32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out += type;
  out.append(static_cast<const char*>(data), size);
  put_u32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

const std::uint32_t* row_of(const unsigned char* pixels, int stride, int y) {
  return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
}

bool all_grey(const unsigned char* pixels, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = row_of(pixels, stride, y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x] & 0xFFFFFF;
      if ((p >> 16) != (p & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF)) return false;
    }
  }
  return true;
}

}  // namespace

std::string encode_png(unsigned char* pixels, int width, int height, int stride) {
  const bool grey = all_grey(pixels, width, height, stride);
  // A PNG row (its filter byte, then 3 or 1 bytes a pixel) is never longer than a surface row, so
  // row y's bytes start at or before row y's pixels and end before row y + 1's; each pixel's bytes
  // overwrite only pixels already read, and the filter byte is written once the row is.
  unsigned char* out = pixels;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = row_of(pixels, stride, y);
    unsigned char* bytes = out + 1;
    if (grey) {
      for (int x = 0; x < width; ++x) bytes[x] = static_cast<unsigned char>(row[x]);
      bytes += width;
    } else {
      for (int x = 0; x < width; ++x, bytes += 3) {
        const std::uint32_t p = row[x];
        bytes[0] = static_cast<unsigned char>(p >> 16);
        bytes[1] = static_cast<unsigned char>(p >> 8);
        bytes[2] = static_cast<unsigned char>(p);
      }
    }
    *out = 0;  // filter type: none
    out = bytes;
  }
  const std::size_t size = static_cast<std::size_t>(out - pixels);
  const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
      libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor);
  if (!compressor) throw std::runtime_error("Não há memória para comprimir a imagem.");
  // Left uninitialised: only the bytes deflate writes are ever touched.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size);
  const auto deflated = std::make_unique_for_overwrite<unsigned char[]>(bound);
  const std::size_t deflated_size =
      libdeflate_zlib_compress(compressor.get(), pixels, size, deflated.get(), bound);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header += {8, static_cast<char>(grey ? 0 : 2), 0, 0, 0};  // depth, colour type, methods
  put_chunk(png, "IHDR", header.data(), header.size());
  put_chunk(png, "IDAT", deflated.get(), deflated_size);
  put_chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace calha
