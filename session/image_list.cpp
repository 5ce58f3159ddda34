// The silhouette is a rounded rectangle whose top and bottom are half ellipses across the whole
// width; edges are smoothed by sampling each pixel 4 × 4 times.
#include "session/image_list.h"

#include <cmath>
#include <cstdint>

namespace calha {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 70;
constexpr double kCap = 14.0;     // height of the curved top and bottom
constexpr double kOutline = 2.5;  // stroke width of the outlined picture

// Whether (x, y) lies inside the silhouette shrunk by `inset` on every side.
bool inside(double x, double y, double inset) {
  const double left = 1.0 + inset, right = kWidth - 1.0 - inset;
  const double top = 1.0 + inset, bottom = kHeight - 1.0 - inset;
  if (x < left || x > right || y < top || y > bottom) return false;
  const double rx = (right - left) / 2, cx = left + rx;
  const double ry = kCap - inset / 2;
  double dy = 0;
  if (y < top + ry) dy = (top + ry - y) / ry;
  if (y > bottom - ry) dy = (y - (bottom - ry)) / ry;
  const double dx = (x - cx) / rx;
  return dx * dx + dy * dy <= 1.0;
}

Image silhouette(bool filled) {
  Image image{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight, 0)};
  constexpr int kSamples = 4;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          covered += inside(px, py, 0) && (filled || !inside(px, py, kOutline));
        }
      }
      const auto alpha = static_cast<std::uint32_t>(covered * 255 / (kSamples * kSamples));
      image.pixels[static_cast<std::size_t>(y) * kWidth + x] = alpha << 24;  // black
    }
  }
  return image;
}

}  // namespace

// Drawn once per process (about 5 M instructions for the pair); every list gets a copy.
ImageList silhouette_image_list() {
  static const ImageList drawn{kWidth, kHeight, {silhouette(true), silhouette(false)}};
  return drawn;
}

}  // namespace calha
