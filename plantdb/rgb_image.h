// A small 24-bit picture that the sample-day generator draws company logos into, and its encoding
// as a Windows bitmap file (BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up rows of BGR triplets,
// each row padded to 4 bytes): the format the company table's LOGOTIPO holds.
#pragma once

#include <cstdint>
#include <vector>

namespace calha {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

class RgbImage {
 public:
  RgbImage(int width, int height, Rgb background);

  int width() const { return width_; }
  int height() const { return height_; }
  // (0, 0) is the top-left pixel. Points outside the picture are ignored by set().
  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb colour);

  std::vector<std::uint8_t> to_bmp() const;

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace calha
