// Pixel storage top-down (as it is drawn) and the BMP writer, which turns the rows bottom-up as
// the format stores them. All header fields are written little-endian byte by byte.
#include "plantdb/rgb_image.h"

#include <stdexcept>

namespace calha {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

}  // namespace

RgbImage::RgbImage(int width, int height, Rgb background) : width_(width), height_(height) {
  if (width < 1 || height < 1 || width > 4096 || height > 4096)
    throw std::invalid_argument("picture size out of range");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
}

Rgb RgbImage::at(int x, int y) const {
  return pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x));
}

void RgbImage::set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = colour;
}

std::vector<std::uint8_t> RgbImage::to_bmp() const {
  constexpr std::uint32_t kHeaders = 14 + 40;
  const auto width = static_cast<std::uint32_t>(width_);
  const auto height = static_cast<std::uint32_t>(height_);
  const std::uint32_t row_bytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t image_bytes = row_bytes * height;
  std::vector<std::uint8_t> out;
  out.reserve(kHeaders + image_bytes);
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  put32(out, kHeaders + image_bytes);
  put32(out, 0);  // reserved
  put32(out, kHeaders);
  // BITMAPINFOHEADER
  put32(out, 40);
  put32(out, width);
  put32(out, height);  // positive: rows bottom-up
  put16(out, 1);       // planes
  put16(out, 24);      // bits per pixel
  put32(out, 0);       // BI_RGB
  put32(out, image_bytes);
  put32(out, 3780);  // 96 dots per inch, in pixels per metre
  put32(out, 3780);
  put32(out, 0);  // colours used
  put32(out, 0);  // important colours
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb p = at(x, y);
      out.push_back(p.blue);
      out.push_back(p.green);
      out.push_back(p.red);
    }
    for (std::uint32_t pad = width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace calha
