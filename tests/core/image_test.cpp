#include "core/image.h"

#include <gtest/gtest.h>

#include <random>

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

// The same file with a run-length compression and its encoded pixels.
std::vector<std::uint8_t> run_length_bitmap(int width, int height, int bits,
                                            const std::vector<std::uint32_t>& palette,
                                            const std::vector<std::uint8_t>& runs) {
  auto b = bitmap(width, height, bits, palette, runs);
  b[30] = bits == 8 ? 1 : 2;
  return b;
}

// An OS/2 bitmap: the 12-byte core header with 16-bit sizes and 3-byte palette entries.
std::vector<std::uint8_t> core_bitmap(int width, int height, int bits,
                                      const std::vector<std::uint32_t>& palette,
                                      const std::vector<std::uint8_t>& pixel_bytes) {
  std::vector<std::uint8_t> b;
  const std::uint32_t offset = 14 + 12 + 3 * static_cast<std::uint32_t>(palette.size());
  b.push_back('B');
  b.push_back('M');
  put32(b, offset + static_cast<std::uint32_t>(pixel_bytes.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 12);
  put16(b, static_cast<std::uint16_t>(width));
  put16(b, static_cast<std::uint16_t>(height));
  put16(b, 1);
  put16(b, static_cast<std::uint16_t>(bits));
  for (std::uint32_t c : palette) {
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
  }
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

TEST(WindowsBitmap, CoreHeader) {
  auto image = read_windows_bitmap(core_bitmap(2, 2, 24, {},
                                               {0xFF, 0, 0, 0, 0xFF, 0, 0, 0,  //
                                                0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels,
            (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u}));
  image = read_windows_bitmap(core_bitmap(3, 1, 8, {0x102030, 0x3A6EA5, 0xD4D0C8}, {2, 1, 0, 0}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFD4D0C8u, 0xFF3A6EA5u, 0xFF102030u}));
}

// Runs, literal runs padded to 16 bits, end of line, a move and end of bitmap; what the runs skip
// is transparent.
TEST(WindowsBitmap, RunLengthEncoded) {
  const std::uint32_t k = 0xFF000000u, r = 0xFFFF0000u, g = 0xFF00FF00u, b = 0xFF0000FFu;
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // 4x3, bottom row first: "2 3 1 1", then "3 2 1 -", then a move of (1, 0) and "0 0" at the top.
  auto image = read_windows_bitmap(run_length_bitmap(
      4, 3, 8, palette,
      {0, 3, 2, 3, 1, 0, 1, 1,
       0, 0,                       // a literal run of three (padded), a run of one 1, end of line
       0, 3, 3, 2, 1, 0, 0, 0,     // a literal run of three, end of line
       0, 2, 1, 0, 2, 0, 0, 1}));  // move right by one, a run of two 0s, end of bitmap
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0, k, k, 0,  //
                                                       b, g, r, 0,  //
                                                       g, b, r, r}));
  // RLE4: a run alternates two nibbles; a literal run of three nibbles takes two bytes, padded.
  image = read_windows_bitmap(
      run_length_bitmap(4, 2, 4, palette, {4, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 1}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{b, g, r, 0,  //
                                                       r, g, r, g}));
}

// The bytes come from a database column: whatever they hold, reading stays inside them.
TEST(WindowsBitmap, MutatedBytesAreReadSafely) {
  const std::vector<std::vector<std::uint8_t>> samples = {
      run_length_bitmap(4, 3, 8, {0, 0xFF0000, 0xFF00, 0xFF}, {0, 3, 2, 3, 1, 0, 1, 1, 0, 0, 2, 1}),
      run_length_bitmap(4, 2, 4, {0, 0xFF0000}, {4, 0x01, 0, 0, 0, 3, 0x10, 0x10, 0, 1}),
      core_bitmap(3, 1, 8, {0x102030, 0x3A6EA5, 0xD4D0C8}, {2, 1, 0, 0}),
      bitmap(3, 1, 1, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0}),
  };
  std::mt19937 random(46370);
  for (int run = 0; run < 4000; ++run) {
    auto bytes = samples[static_cast<std::size_t>(run) % samples.size()];
    for (int flips = 1 + run % 4; flips > 0; --flips)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    const auto image = read_windows_bitmap(bytes);
    if (image) {
      EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height);
    }
  }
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
  const auto rle_truncated = run_length_bitmap(2, 1, 8, {0x000000}, {2, 0, 0});
  const auto rle_index = run_length_bitmap(2, 1, 8, {0x000000}, {2, 5, 0, 1});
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
      {"run-length encoded 24 bits", rle},
      {"run-length encoded, cut short", rle_truncated},
      {"run-length encoded, palette index out of range", rle_index},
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
