// Windows bitmaps read from a database column: every depth and header, run-length pictures,
// scaling while decoding, and refusal of files that lie or are damaged, all on bitmap files
// built byte by byte (tests/support/bitmap_files.h) and on random mutations of them.
#include "core/image.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/bitmap_files.h"

namespace calha {
namespace {

using test::bitmap;
using test::core_bitmap;
using test::run_length_bitmap;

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

// A picture larger than it prints is kept at the size that fits, aspect kept: each kept pixel the
// average of the cell it covers, and what run-length runs skip counted as transparent.
TEST(WindowsBitmap, ALargerPictureIsScaledWhileDecoding) {
  const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
  // 40 x 20, left half red and right half blue, as 24 bits and as RLE8.
  std::vector<std::uint8_t> rgb_rows, runs;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(x < 20 ? 0 : 0xFF), 0,
                                   static_cast<std::uint8_t>(x < 20 ? 0xFF : 0)};
      rgb_rows.insert(rgb_rows.end(), bgr, bgr + 3);
    }
    runs.insert(runs.end(), {20, 1, 20, 2, 0, 0});
  }
  runs.insert(runs.end(), {0, 1});
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PixelSize fit;
    int width, height;
  } cases[] = {
      {"24 bits, fit by width", bitmap(40, 20, 24, {}, rgb_rows), {10, 100}, 10, 5},
      {"24 bits, fit by height", bitmap(40, 20, 24, {}, rgb_rows), {100, 4}, 8, 4},
      {"RLE8", run_length_bitmap(40, 20, 8, {0, 0xFF0000, 0x0000FF}, runs), {10, 10}, 10, 5},
      {"fits already", bitmap(40, 20, 24, {}, rgb_rows), {40, 20}, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = read_windows_bitmap(c.bytes, c.fit);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x)
        ASSERT_EQ(image->pixel(x, y), x < image->width / 2 ? red : blue) << x << "," << y;
    }
  }
  // Black and white average to grey; one drawn pixel of four RLE pixels is a quarter opaque.
  const auto grey =
      read_windows_bitmap(bitmap(2, 1, 24, {}, {0, 0, 0, 255, 255, 255, 0, 0}), {1, 1});
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->pixels, std::vector<std::uint32_t>{0xFF808080u});
  const auto faint =
      read_windows_bitmap(run_length_bitmap(2, 2, 8, {0, 0x00FF00}, {1, 1, 0, 1}), {1, 1});
  ASSERT_TRUE(faint);
  EXPECT_EQ(faint->pixels, std::vector<std::uint32_t>{0x4000FF00u});
  // 40,000 pixels wide, more than a drawing surface takes, kept as wide as the box needs.
  std::vector<std::uint8_t> wide_runs;
  for (int y = 0; y < 2; ++y) {
    for (int run = 0; run < 40000 / 250; ++run) wide_runs.insert(wide_runs.end(), {250, 1});
    wide_runs.insert(wide_runs.end(), {0, 0});
  }
  const auto wide =
      read_windows_bitmap(run_length_bitmap(40000, 2, 8, {0, 0xFF0000}, wide_runs), {1157, 394});
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 1157);
  EXPECT_EQ(wide->height, 1);
  EXPECT_EQ(wide->pixel(1156, 0), red);
}

// A few bytes that declare a huge run-length picture are refused before anything is made of them;
// a picture whose runs really draw that many pixels is read.
TEST(WindowsBitmap, ARunLengthFileDeclaringFarMoreThanItsBytesIsRefused) {
  const std::vector<std::uint8_t> end_at_once = {0, 1};
  EXPECT_FALSE(read_windows_bitmap(run_length_bitmap(8192, 8192, 8, {0xFFFFFF}, end_at_once)));
  EXPECT_FALSE(read_windows_bitmap(run_length_bitmap(8192, 8192, 4, {0xFFFFFF}, end_at_once)));
  EXPECT_FALSE(read_windows_bitmap(run_length_bitmap(4096, 4096, 8, {0xFFFFFF}, end_at_once)));
  EXPECT_TRUE(read_windows_bitmap(run_length_bitmap(1024, 1024, 8, {0xFFFFFF}, end_at_once)));
  std::vector<std::uint8_t> solid;
  for (int y = 0; y < 2048; ++y) {
    for (int run = 0; run < 8; ++run) solid.insert(solid.end(), {255, 0});
    solid.insert(solid.end(), {8, 0, 0, 0});
  }
  const auto drawn = read_windows_bitmap(run_length_bitmap(2048, 2048, 8, {0xFFFFFF}, solid));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->pixel(0, 0), 0xFFFFFFFFu);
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
    const PixelSize fit{1 + run % 5, 1 + run % 3};
    const auto image = read_windows_bitmap(bytes, run % 2 ? fit : PixelSize{});
    if (image) {
      EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height);
      if (run % 2) {
        EXPECT_TRUE(image->width <= fit.width && image->height <= fit.height);
      }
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
