#include "core/image.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A bitmap file as a Windows program writes it: headers, palette, rows padded to four bytes.
std::vector<std::uint8_t> bitmap(int width, int height, int bits,
                                 const std::vector<std::uint32_t>& palette,
                                 const std::vector<std::uint8_t>& pixel_bytes) {
  std::vector<std::uint8_t> b;
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
  b.push_back('B');
  b.push_back('M');
  put32(b, offset + static_cast<std::uint32_t>(pixel_bytes.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(width));
  put32(b, static_cast<std::uint32_t>(height));
  put16(b, 1);
  put16(b, static_cast<std::uint16_t>(bits));
  put32(b, 0);
  put32(b, static_cast<std::uint32_t>(pixel_bytes.size()));
  put32(b, 2835);
  put32(b, 2835);
  put32(b, static_cast<std::uint32_t>(palette.size()));
  put32(b, 0);
  for (std::uint32_t c : palette) put32(b, c & 0xFFFFFF);
  b.insert(b.end(), pixel_bytes.begin(), pixel_bytes.end());
  return b;
}

TEST(WindowsBitmap, TwentyFourBitsBottomUp) {
  // 2x2: bottom row blue, green; top row red, white. Rows padded from 6 to 8 bytes.
  const auto bytes = bitmap(2, 2, 24, {},
                            {0xFF, 0, 0, 0, 0xFF, 0, 0, 0,  //
                             0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
  const auto image = read_windows_bitmap(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(image->pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image->pixel(0, 1), 0xFF0000FFu);
  EXPECT_EQ(image->pixel(1, 1), 0xFF00FF00u);
}

TEST(WindowsBitmap, EightBitPaletteTopDown) {
  auto bytes = bitmap(3, 1, 8, {0x000000, 0x3A6EA5, 0xD4D0C8}, {2, 1, 0, 0});
  // A negative height marks a top-down bitmap.
  bytes[22] = 0xFF, bytes[23] = 0xFF, bytes[24] = 0xFF, bytes[25] = 0xFF;
  const auto image = read_windows_bitmap(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFD4D0C8u, 0xFF3A6EA5u, 0xFF000000u}));
}

TEST(WindowsBitmap, OneBitMonochrome) {
  const auto image = read_windows_bitmap(bitmap(3, 1, 1, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}));
}

TEST(WindowsBitmap, RefusesWhatIsNoReadableBitmap) {
  const auto good = bitmap(2, 2, 24, {}, std::vector<std::uint8_t>(16, 0x80));
  ASSERT_TRUE(read_windows_bitmap(good));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  auto truncated = good;
  truncated.resize(good.size() - 1);
  auto palette_index_out_of_range = bitmap(1, 1, 8, {0x000000}, {5, 0, 0, 0});
  auto rle = good;
  rle[30] = 1;
  auto zero_width = good;
  zero_width[18] = 0;
  auto huge = good;
  huge[21] = 0x7F;
  const Case cases[] = {
      {"empty", {}},
      {"garbage", {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3}},
      {"text", std::vector<std::uint8_t>(100, 'x')},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"truncated pixels", truncated},
      {"palette index out of range", palette_index_out_of_range},
      {"run-length encoded", rle},
      {"zero width", zero_width},
      {"absurd size", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(read_windows_bitmap(c.bytes));
  }
}

}  // namespace
}  // namespace calha
