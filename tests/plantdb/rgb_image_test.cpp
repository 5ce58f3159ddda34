// The Windows bitmap writer: header fields, bottom-up rows of BGR triplets padded to 4 bytes, and
// the company logo coming out as a picture of the expected shape.
#include "plantdb/rgb_image.h"

#include <gtest/gtest.h>

#include "plantdb/company_logo.h"

namespace calha {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(PlantdbRgbImage, WritesABottomUpBmpWithPaddedRows) {
  RgbImage image(3, 2, {0, 0, 0});
  image.set(0, 0, {255, 0, 0});  // top-left red
  image.set(2, 1, {1, 2, 3});    // bottom-right
  image.set(5, 5, {9, 9, 9});    // outside: ignored
  const auto bmp = image.to_bmp();
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);  // 3 pixels = 9 bytes, padded to 12
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(read32(bmp, 2), bmp.size());
  EXPECT_EQ(read32(bmp, 10), 54u);  // pixel data offset
  EXPECT_EQ(read32(bmp, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(read32(bmp, 18), 3u);   // width
  EXPECT_EQ(read32(bmp, 22), 2u);   // height, positive: bottom-up
  EXPECT_EQ(read16(bmp, 26), 1);    // planes
  EXPECT_EQ(read16(bmp, 28), 24);   // bits per pixel
  EXPECT_EQ(read32(bmp, 30), 0u);   // no compression
  // The first stored row is the bottom one: its last pixel is (1, 2, 3) stored as B, G, R.
  const std::vector<std::uint8_t> bottom(bmp.begin() + 54, bmp.begin() + 66);
  EXPECT_EQ(bottom, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 3, 2, 1, 0, 0, 0}));
  const std::vector<std::uint8_t> top(bmp.begin() + 66, bmp.end());
  EXPECT_EQ(top, (std::vector<std::uint8_t>{0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PlantdbRgbImage, CompanyLogoFitsTheReportsLogoBox) {
  const RgbImage logo = draw_company_logo({31, 92, 46}, {212, 160, 23});
  EXPECT_EQ(logo.width(), 300);
  EXPECT_EQ(logo.height(), 100);
  EXPECT_EQ(logo.at(50, 10), (Rgb{31, 92, 46}));    // the emblem's ground
  EXPECT_EQ(logo.at(50, 52), (Rgb{212, 160, 23}));  // the head
  EXPECT_EQ(logo.at(299, 0), (Rgb{255, 255, 255}));
  EXPECT_THROW(RgbImage(0, 1, {}), std::invalid_argument);
}

}  // namespace
}  // namespace calha
