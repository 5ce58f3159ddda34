// Every offset and size is checked against the buffer before it is read: the bytes come from a
// database column that anyone with access to the company table can fill.
#include "core/image.h"

#include <bit>
#include <optional>
#include <vector>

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

constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3,
                        kBiAlphaBitfields = 6;

// What the headers say: the OS/2 core header of 12 bytes (16-bit sizes, 3-byte palette entries)
// or BITMAPINFOHEADER and its longer successors.
struct Layout {
  std::int64_t width = 0, height = 0;
  bool top_down = false;
  int bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  std::vector<std::uint32_t> palette;
};

std::optional<Layout> read_layout(const Reader& r) {
  const std::uint32_t header_size = r.u32(14);
  Layout l;
  std::uint32_t colours_used = 0;
  std::size_t entry_size = 4;
  if (header_size == 12) {
    if (!r.has(14, 12) || r.u16(22) != 1) return std::nullopt;
    l.width = r.u16(18);
    l.height = r.u16(20);
    l.bits = r.u16(24);
    entry_size = 3;
    // No count of colours: the palette fills the space before the pixels.
    const std::uint32_t pixel_offset = r.u32(10);
    if (pixel_offset > 14 + 12) colours_used = (pixel_offset - 14 - 12) / 3;
  } else {
    if (header_size < 40 || !r.has(14, header_size) || r.u16(26) != 1) return std::nullopt;
    l.width = static_cast<std::int32_t>(r.u32(18));
    const auto raw_height = static_cast<std::int32_t>(r.u32(22));
    l.top_down = raw_height < 0;
    l.height = l.top_down ? -static_cast<std::int64_t>(raw_height) : raw_height;
    l.bits = r.u16(28);
    l.compression = r.u32(30);
    colours_used = r.u32(46);
  }
  if (l.width <= 0 || l.height <= 0 || l.width * l.height > 64 * 1024 * 1024) return std::nullopt;
  if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 16 && l.bits != 24 && l.bits != 32)
    return std::nullopt;

  if (l.bits == 16) l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
  if (l.compression == kBiBitfields || l.compression == kBiAlphaBitfields) {
    if (l.bits != 16 && l.bits != 32) return std::nullopt;
    // The masks follow a 40-byte header, or are part of a longer one.
    const std::size_t at = 14 + 40;
    const int count = l.compression == kBiAlphaBitfields ? 4 : 3;
    if (!r.has(at, count * 4u)) return std::nullopt;
    for (int i = 0; i < count; ++i) l.masks[i] = r.u32(at + 4u * i);
    if (header_size >= 56 && count == 3) l.masks[3] = r.u32(at + 12);
  } else if (l.compression == kBiRle8 || l.compression == kBiRle4) {
    // Run-length encoded: 8 or 4 bits a pixel, bottom-up only.
    if (l.bits != (l.compression == kBiRle8 ? 8 : 4) || l.top_down) return std::nullopt;
  } else if (l.compression != kBiRgb) {
    return std::nullopt;  // embedded JPEG and PNG bitmaps are not read
  }

  if (l.bits <= 8) {
    const std::uint32_t max_colours = 1u << l.bits;
    if (colours_used == 0 || colours_used > max_colours) colours_used = max_colours;
    std::size_t at = 14 + header_size;
    if (!r.has(at, colours_used * entry_size)) return std::nullopt;
    for (std::uint32_t i = 0; i < colours_used; ++i, at += entry_size)
      l.palette.push_back(0xFF000000u | r.u8(at + 2) << 16 | r.u8(at + 1) << 8 | r.u8(at));
  }
  return l;
}

std::optional<Image> read_uncompressed(const Reader& r, std::uint32_t pixel_offset,
                                       const Layout& l) {
  const std::size_t stride = (static_cast<std::size_t>(l.width) * l.bits + 31) / 32 * 4;
  if (!r.has(pixel_offset, stride * static_cast<std::size_t>(l.height))) return std::nullopt;
  Image image;
  image.width = static_cast<int>(l.width);
  image.height = static_cast<int>(l.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  const bool has_alpha = l.masks[3] != 0;
  for (int y = 0; y < image.height; ++y) {
    const std::size_t row =
        pixel_offset + stride * static_cast<std::size_t>(l.top_down ? y : image.height - 1 - y);
    std::uint32_t* out = &image.pixels[static_cast<std::size_t>(y) * image.width];
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t argb;
      if (l.bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * l.bits;
        const std::uint32_t index =
            (r.u8(row + bit / 8) >> (8 - l.bits - bit % 8)) & ((1u << l.bits) - 1);
        if (index >= l.palette.size()) return std::nullopt;
        argb = l.palette[index];
      } else if (l.bits == 24) {
        const std::size_t at = row + 3u * x;
        argb = 0xFF000000u | r.u8(at + 2) << 16 | r.u8(at + 1) << 8 | r.u8(at);
      } else {
        const std::uint32_t v = l.bits == 16 ? r.u16(row + 2u * x) : r.u32(row + 4u * x);
        const std::uint32_t alpha = has_alpha ? channel(v, l.masks[3]) : 0xFF;
        argb = alpha << 24 | channel(v, l.masks[0]) << 16 | channel(v, l.masks[1]) << 8 |
               channel(v, l.masks[2]);
      }
      out[x] = argb;
    }
  }
  return image;
}

// RLE8 / RLE4: pairs of (count, index) repeat one index (RLE4: two alternating nibbles); a zero
// count escapes: 0 ends the line, 1 the bitmap, 2 moves by (dx, dy), more is a run of that many
// literal indices padded to a 16-bit boundary. Pixels the runs skip stay transparent, as they
// leave whatever lies under the picture; runs past the right edge are dropped.
std::optional<Image> read_run_length(const Reader& r, std::uint32_t pixel_offset, const Layout& l) {
  Image image;
  image.width = static_cast<int>(l.width);
  image.height = static_cast<int>(l.height);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  const bool four = l.bits == 4;
  std::int64_t x = 0, y = 0;  // y counts rows from the bottom
  bool ok = true;
  const auto put = [&](std::uint32_t index) {
    if (index >= l.palette.size()) ok = false;
    if (ok && x < l.width && y < l.height)
      image.pixels[static_cast<std::size_t>((l.height - 1 - y) * l.width + x)] = l.palette[index];
    ++x;
  };
  std::size_t at = pixel_offset;
  while (ok && y < l.height) {
    if (!r.has(at, 2)) return std::nullopt;
    const std::uint8_t count = r.u8(at), value = r.u8(at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (!r.has(at, 2)) return std::nullopt;
      x += r.u8(at);
      y += r.u8(at + 1);
      at += 2;
    } else {
      const std::size_t bytes = four ? (value + 3u) / 4 * 2 : (value + 1u) / 2 * 2;
      if (!r.has(at, bytes)) return std::nullopt;
      for (int i = 0; i < value; ++i) {
        const std::uint8_t b = r.u8(at + (four ? i / 2u : static_cast<unsigned>(i)));
        put(four ? (i % 2 ? b & 0x0F : b >> 4) : b);
      }
      at += bytes;
    }
  }
  if (!ok) return std::nullopt;
  return image;
}

}  // namespace

std::optional<Image> read_windows_bitmap(std::span<const std::uint8_t> bytes) {
  const Reader r(bytes);
  if (!r.has(0, 18) || r.u8(0) != 'B' || r.u8(1) != 'M') return std::nullopt;
  const auto layout = read_layout(r);
  if (!layout) return std::nullopt;
  const std::uint32_t pixel_offset = r.u32(10);
  return layout->compression == kBiRle8 || layout->compression == kBiRle4
             ? read_run_length(r, pixel_offset, *layout)
             : read_uncompressed(r, pixel_offset, *layout);
}

}  // namespace calha
