// Every offset and size is checked against the buffer before it is read: the bytes come from a
// database column that anyone with access to the company table can fill.
#include "core/image.h"

#include <bit>
#include <limits>

namespace calha {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::size_t offset, std::size_t size) const {
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }
  std::uint32_t u32(std::size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::uint16_t u16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint8_t u8(std::size_t at) const { return bytes_[at]; }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Scales a masked channel to 8 bits.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t max = mask >> shift;
  return ((value & mask) >> shift) * 255 / max;
}

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

}  // namespace

std::optional<Image> read_windows_bitmap(std::span<const std::uint8_t> bytes) {
  const Reader r(bytes);
  if (!r.has(0, 18) || r.u8(0) != 'B' || r.u8(1) != 'M') return std::nullopt;
  const std::uint32_t pixel_offset = r.u32(10);
  const std::uint32_t header_size = r.u32(14);
  if (header_size < 40 || !r.has(14, header_size)) return std::nullopt;
  const auto width = static_cast<std::int32_t>(r.u32(18));
  const auto raw_height = static_cast<std::int32_t>(r.u32(22));
  const int bits = r.u16(28);
  const std::uint32_t compression = r.u32(30);
  std::uint32_t colours_used = r.u32(46);
  if (r.u16(26) != 1 || width <= 0 || raw_height == 0 ||
      raw_height == std::numeric_limits<std::int32_t>::min())
    return std::nullopt;
  const bool top_down = raw_height < 0;
  const std::int64_t height = top_down ? -static_cast<std::int64_t>(raw_height) : raw_height;
  if (static_cast<std::int64_t>(width) * height > 64 * 1024 * 1024) return std::nullopt;

  std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
    if (bits != 16 && bits != 32) return std::nullopt;
    // The masks follow a 40-byte header, or are part of a longer one.
    const std::size_t at = 14 + 40;
    const int count = compression == kBiAlphaBitfields ? 4 : 3;
    if (!r.has(at, count * 4u)) return std::nullopt;
    for (int i = 0; i < count; ++i) masks[i] = r.u32(at + 4u * i);
    if (header_size >= 56 && count == 3) masks[3] = r.u32(at + 12);
  } else if (compression != kBiRgb) {
    return std::nullopt;  // run-length encoded and embedded JPEG/PNG bitmaps are not read
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return std::nullopt;

  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    const std::uint32_t max_colours = 1u << bits;
    if (colours_used == 0 || colours_used > max_colours) colours_used = max_colours;
    std::size_t at = 14 + header_size;
    if (!r.has(at, colours_used * 4u)) return std::nullopt;
    for (std::uint32_t i = 0; i < colours_used; ++i, at += 4)
      palette.push_back(0xFF000000u | r.u8(at + 2) << 16 | r.u8(at + 1) << 8 | r.u8(at));
  }

  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (!r.has(pixel_offset, stride * static_cast<std::size_t>(height))) return std::nullopt;

  Image image;
  image.width = width;
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * image.height);
  const bool has_alpha = masks[3] != 0;
  for (int y = 0; y < image.height; ++y) {
    const std::size_t row =
        pixel_offset + stride * static_cast<std::size_t>(top_down ? y : image.height - 1 - y);
    std::uint32_t* out = &image.pixels[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb;
      if (bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const std::uint32_t index =
            (r.u8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= palette.size()) return std::nullopt;
        argb = palette[index];
      } else if (bits == 24) {
        const std::size_t at = row + 3u * x;
        argb = 0xFF000000u | r.u8(at + 2) << 16 | r.u8(at + 1) << 8 | r.u8(at);
      } else {
        const std::uint32_t v = bits == 16 ? r.u16(row + 2u * x) : r.u32(row + 4u * x);
        const std::uint32_t alpha = has_alpha ? channel(v, masks[3]) : 0xFF;
        argb = alpha << 24 | channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 |
               channel(v, masks[2]);
      }
      out[x] = argb;
    }
  }
  return image;
}

}  // namespace calha
