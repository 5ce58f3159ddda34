// Drawn with plain geometry (circles, ellipses, rectangles tested per pixel): no font or picture
// file is needed to give the report's page header a believable logo.
#include "plantdb/company_logo.h"

namespace calha {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 100;
constexpr Rgb kWhite{255, 255, 255};

bool inside_ellipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

void fill_rectangle(RgbImage& image, int left, int top, int width, int height, Rgb colour) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) image.set(x, y, colour);
}

}  // namespace

RgbImage draw_company_logo(Rgb primary, Rgb accent) {
  RgbImage image(kWidth, kHeight, kWhite);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kHeight; ++x) {
      Rgb colour = kWhite;
      if (inside_ellipse(x, y, 50, 50, 47, 47)) colour = accent;
      if (inside_ellipse(x, y, 50, 50, 42, 42)) colour = primary;
      // Horns: the upper halves of two ring segments either side of the head.
      const bool left_horn =
          inside_ellipse(x, y, 30, 40, 18, 14) && !inside_ellipse(x, y, 30, 44, 16, 12) && y < 42;
      const bool right_horn =
          inside_ellipse(x, y, 70, 40, 18, 14) && !inside_ellipse(x, y, 70, 44, 16, 12) && y < 42;
      if (left_horn || right_horn) colour = kWhite;
      // Head and muzzle.
      if (inside_ellipse(x, y, 50, 52, 15, 22)) colour = accent;
      if (inside_ellipse(x, y, 50, 68, 10, 7)) colour = kWhite;
      if (inside_ellipse(x, y, 43, 47, 2.5, 2.5) || inside_ellipse(x, y, 57, 47, 2.5, 2.5))
        colour = primary;
      image.set(x, y, colour);
    }
  }
  // The lettering: a heavy name bar, a thinner second line and an underline in the accent colour.
  fill_rectangle(image, 112, 22, 176, 22, primary);
  fill_rectangle(image, 112, 52, 128, 10, primary);
  fill_rectangle(image, 112, 72, 176, 5, accent);
  return image;
}

}  // namespace calha
