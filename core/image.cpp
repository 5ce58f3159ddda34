// Every offset and size is checked against the buffer before it is read, and pixels go straight
// into the picture at the size it is kept at: the bytes come from a database column that anyone
// with access to the company table can fill, and a few bytes may declare a picture of gigabytes.
#include "core/image.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

// Receives the source pixels row by row (rows in any order, each row's pixels left to right, any
// of them missing) and keeps the picture at the size that fits: each kept pixel averages the
// source cell it covers, its colour weighted by alpha, and a missing pixel counts as transparent.
// Only the sums of the kept row being filled are held besides the kept picture; a picture that
// fits goes straight in.
class ScaledPicture {
 public:
  ScaledPicture(std::int64_t width, std::int64_t height, PixelSize fit)
      : width_(width), height_(height) {
    std::int64_t kept_width = width, kept_height = height;
    if (width > fit.width || height > fit.height) {
      const double scale = std::min(static_cast<double>(fit.width) / static_cast<double>(width),
                                    static_cast<double>(fit.height) / static_cast<double>(height));
      kept_width = std::clamp<std::int64_t>(std::llround(static_cast<double>(width) * scale), 1,
                                            std::min<std::int64_t>(width, fit.width));
      kept_height = std::clamp<std::int64_t>(std::llround(static_cast<double>(height) * scale), 1,
                                             std::min<std::int64_t>(height, fit.height));
    }
    image_.width = static_cast<int>(kept_width);
    image_.height = static_cast<int>(kept_height);
    image_.pixels.assign(static_cast<std::size_t>(kept_width * kept_height), 0);
    direct_ = kept_width == width && kept_height == height;
    if (direct_) return;
    column_starts_.resize(static_cast<std::size_t>(kept_width) + 1);
    for (std::int64_t k = 0; k <= kept_width; ++k)
      column_starts_[static_cast<std::size_t>(k)] = first_source(k, width, kept_width);
    sums_.assign(static_cast<std::size_t>(kept_width), Sums{});
  }

  // The next pixels belong to source row y, counted from the top.
  void row(std::int64_t y) {
    if (direct_) {
      row_ = y;
      return;
    }
    const std::int64_t kept = y * image_.height / height_;
    if (kept != row_) {
      flush();
      row_ = kept;
    }
    column_ = 0;
  }

  void add(std::int64_t x, std::uint32_t argb) {
    if (direct_) {
      image_.pixels[static_cast<std::size_t>(row_ * width_ + x)] = argb;
      return;
    }
    while (x >= column_starts_[static_cast<std::size_t>(column_) + 1]) ++column_;
    const std::uint64_t alpha = argb >> 24;
    Sums& sums = sums_[static_cast<std::size_t>(column_)];
    sums.red += (argb >> 16 & 0xFF) * alpha;
    sums.green += (argb >> 8 & 0xFF) * alpha;
    sums.blue += (argb & 0xFF) * alpha;
    sums.alpha += alpha;
    touched_ = true;
  }

  Image finish() {
    flush();
    return std::move(image_);
  }

 private:
  struct Sums {
    std::uint64_t red = 0, green = 0, blue = 0, alpha = 0;
  };

  // The first source pixel of kept cell k: the least x with x * kept / source >= k.
  static std::int64_t first_source(std::int64_t k, std::int64_t source, std::int64_t kept) {
    return (k * source + kept - 1) / kept;
  }

  void flush() {
    if (!touched_) return;
    const std::uint64_t rows =
        static_cast<std::uint64_t>(first_source(row_ + 1, height_, image_.height) -
                                   first_source(row_, height_, image_.height));
    std::uint32_t* out = &image_.pixels[static_cast<std::size_t>(row_) * image_.width];
    for (std::size_t k = 0; k < sums_.size(); ++k) {
      Sums& s = sums_[k];
      if (s.alpha > 0) {
        const std::uint64_t area =
            rows * static_cast<std::uint64_t>(column_starts_[k + 1] - column_starts_[k]);
        const auto average = [&](std::uint64_t sum) { return (sum + s.alpha / 2) / s.alpha; };
        out[k] =
            static_cast<std::uint32_t>((s.alpha + area / 2) / area << 24 | average(s.red) << 16 |
                                       average(s.green) << 8 | average(s.blue));
      }
      s = Sums{};
    }
    touched_ = false;
  }

  std::int64_t width_, height_;
  Image image_;
  std::vector<std::int64_t> column_starts_;  // kept column k covers [starts[k], starts[k + 1])
  std::vector<Sums> sums_;
  bool direct_ = false;  // kept at its own size: pixels go straight into the picture
  std::int64_t row_ = -1, column_ = 0;
  bool touched_ = false;
};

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

std::optional<Image> read_uncompressed(const Reader& r, std::uint32_t pixel_offset, const Layout& l,
                                       PixelSize fit) {
  const std::size_t stride = (static_cast<std::size_t>(l.width) * l.bits + 31) / 32 * 4;
  if (!r.has(pixel_offset, stride * static_cast<std::size_t>(l.height))) return std::nullopt;
  ScaledPicture picture(l.width, l.height, fit);
  const bool has_alpha = l.masks[3] != 0;
  for (std::int64_t y = 0; y < l.height; ++y) {
    const std::size_t row =
        pixel_offset + stride * static_cast<std::size_t>(l.top_down ? y : l.height - 1 - y);
    picture.row(y);
    for (std::int64_t x = 0; x < l.width; ++x) {
      std::uint32_t argb;
      if (l.bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * l.bits;
        const std::uint32_t index =
            (r.u8(row + bit / 8) >> (8 - l.bits - bit % 8)) & ((1u << l.bits) - 1);
        if (index >= l.palette.size()) return std::nullopt;
        argb = l.palette[index];
      } else if (l.bits == 24) {
        const std::size_t at = row + 3u * static_cast<std::size_t>(x);
        argb = 0xFF000000u | r.u8(at + 2) << 16 | r.u8(at + 1) << 8 | r.u8(at);
      } else {
        const std::size_t at = row + static_cast<std::size_t>(x) * (l.bits / 8);
        const std::uint32_t v = l.bits == 16 ? r.u16(at) : r.u32(at);
        const std::uint32_t alpha = has_alpha ? channel(v, l.masks[3]) : 0xFF;
        argb = alpha << 24 | channel(v, l.masks[0]) << 16 | channel(v, l.masks[1]) << 8 |
               channel(v, l.masks[2]);
      }
      picture.add(x, argb);
    }
  }
  return picture.finish();
}

// RLE8 / RLE4: pairs of (count, index) repeat one index (RLE4: two alternating nibbles); a zero
// count escapes: 0 ends the line, 1 the bitmap, 2 moves by (dx, dy), more is a run of that many
// literal indices padded to a 16-bit boundary. Pixels the runs skip stay transparent, as they
// leave whatever lies under the picture; runs past the right edge are dropped.
std::optional<Image> read_run_length(const Reader& r, std::uint32_t pixel_offset, const Layout& l,
                                     PixelSize fit) {
  ScaledPicture picture(l.width, l.height, fit);
  const bool four = l.bits == 4;
  std::int64_t x = 0, y = 0;  // y counts rows from the bottom
  picture.row(l.height - 1);
  const auto move_to_row = [&](std::int64_t row) {
    y = row;
    if (y < l.height) picture.row(l.height - 1 - y);
  };
  bool ok = true;
  const auto put = [&](std::uint32_t index) {
    if (index >= l.palette.size()) ok = false;
    if (ok && x < l.width && y < l.height) picture.add(x, l.palette[index]);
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
      move_to_row(y + 1);
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (!r.has(at, 2)) return std::nullopt;
      x += r.u8(at);
      if (r.u8(at + 1) > 0) move_to_row(y + r.u8(at + 1));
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
  return picture.finish();
}

// A run of two bytes draws at most 255 pixels, and rows the runs skip cost at least a few bytes
// each; a file declaring hundreds of pixels for each byte it has is no picture but a trap.
bool declares_more_than_it_holds(const Layout& l, std::size_t encoded_bytes) {
  constexpr std::int64_t kAlwaysAllowed = 1 << 20, kPixelsPerByte = 512;
  const std::int64_t pixels = l.width * l.height;
  return pixels > kAlwaysAllowed &&
         pixels / kPixelsPerByte > static_cast<std::int64_t>(encoded_bytes);
}

}  // namespace

std::optional<Image> read_windows_bitmap(std::span<const std::uint8_t> bytes, PixelSize fit) {
  const Reader r(bytes);
  if (!r.has(0, 18) || r.u8(0) != 'B' || r.u8(1) != 'M') return std::nullopt;
  if (fit.width < 1 || fit.height < 1) return std::nullopt;
  const auto layout = read_layout(r);
  if (!layout) return std::nullopt;
  const std::uint32_t pixel_offset = r.u32(10);
  if (layout->compression == kBiRle8 || layout->compression == kBiRle4) {
    if (!r.has(pixel_offset, 0) ||
        declares_more_than_it_holds(*layout, bytes.size() - pixel_offset))
      return std::nullopt;
    return read_run_length(r, pixel_offset, *layout, fit);
  }
  return read_uncompressed(r, pixel_offset, *layout, fit);
}

}  // namespace calha
