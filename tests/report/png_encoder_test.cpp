// The page encoder against two readers: libpng (through cairo) must decode every picture to the
// surface it was made from, pixel for pixel, as colour or as greyscale; zlib must inflate its IDAT,
// Adler-32 checked, to exactly the rows the standard lays out (filter byte 0, then the pixels'
// bytes). The pictures are the shapes the encoder's matches come from: rows like the one above,
// runs like the pixel above or to the left around deflate's 3- and 258-byte limits, a row out of
// reach of the 32 KB window, pixels seen earlier along the row, noise, a painted page.
#include "report/cairo/png_encoder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/cairo/cairo_painter.h"
#include "tests/report/device_fixture.h"

namespace calha {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

const std::uint32_t* row_of(cairo_surface_t* surface, int y) {
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                static_cast<std::size_t>(y) *
                                                    cairo_image_surface_get_stride(surface));
}

Surface decoded(const std::string& png) {
  struct Reading {
    std::string_view rest;
  } reading{png};
  return Surface(cairo_image_surface_create_from_png_stream(
                     [](void* closure, unsigned char* data, unsigned int length) {
                       auto& left = static_cast<Reading*>(closure)->rest;
                       if (left.size() < length) return CAIRO_STATUS_READ_ERROR;
                       std::memcpy(data, left.data(), length);
                       left.remove_prefix(length);
                       return CAIRO_STATUS_SUCCESS;
                     },
                     &reading),
                 cairo_surface_destroy);
}

// The rows as the standard lays them out: filter byte 0, then red, green, blue or the grey.
std::string filtered_rows(cairo_surface_t* surface, bool grey) {
  std::string rows;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    rows += '\0';
    const std::uint32_t* row = row_of(surface, y);
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
      if (!grey) rows += static_cast<char>(row[x] >> 16 & 0xFF);
      if (!grey) rows += static_cast<char>(row[x] >> 8 & 0xFF);
      rows += static_cast<char>(row[x] & 0xFF);
    }
  }
  return rows;
}

// The IDAT chunks' bytes inflated by zlib, which checks the Adler-32; empty when it fails.
std::string inflated(const std::string& png, std::size_t size) {
  std::string stream;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(png[i] & 0xFF); };
    const std::uint32_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
    at += 12 + length;
  }
  std::string rows(size + 1, '\0');  // one byte more: a stream longer than the rows fails
  uLongf made = rows.size();
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &made,
                 reinterpret_cast<const Bytef*>(stream.data()), stream.size()) != Z_OK)
    return {};
  rows.resize(made);
  return rows;
}

// Both readers on the picture of `surface`; `grey` is whether the encoder should choose greyscale.
void expect_both_readers_agree(cairo_surface_t* surface, bool grey) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const std::string png = encode_png(cairo_image_surface_get_data(surface), width, height,
                                     cairo_image_surface_get_stride(surface));
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], grey ? 0 : 2) << "colour type";

  const std::string rows = filtered_rows(surface, grey);
  const std::string inflated_rows = inflated(png, rows.size());
  ASSERT_EQ(inflated_rows.size(), rows.size()) << "zlib's inflating failed or came out short";
  std::size_t first_difference = 0;
  while (first_difference < rows.size() &&
         rows[first_difference] == inflated_rows[first_difference])
    ++first_difference;
  EXPECT_EQ(first_difference, rows.size()) << "first wrong byte";

  const Surface back = decoded(png);
  ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(back.get()), width);
  ASSERT_EQ(cairo_image_surface_get_height(back.get()), height);
  std::size_t differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      differing += ((row_of(back.get(), y)[x] ^ row_of(surface, y)[x]) & 0xFFFFFF) != 0;
  EXPECT_EQ(differing, 0u);
}

std::uint32_t noise(int x, int y) {  // a colour that looks random, the same for the same place
  std::uint32_t v =
      static_cast<std::uint32_t>(x) * 40503u + static_cast<std::uint32_t>(y) * 2654435761u + 1;
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  v ^= v >> 16;
  return v & 0xFFFFFF;
}
std::uint32_t grey_of(std::uint32_t colour) { return (colour & 0xFF) * 0x010101; }
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Runs of 1, 2, 3, 258 and 259 pixels, then 86 and 87 (258 and 261 bytes in colour): the index of
// the run `x` is in.
int run_of(int x) {
  static constexpr int kRuns[] = {1, 2, 3, 258, 259, 86, 87, 1, 4};
  int run = 0;
  for (int end = 0;; ++run) {
    end += kRuns[run % 9];
    if (x < end) return run;
  }
}
// Whether `x` starts a run.
bool starts_run(int x) { return x == 0 || run_of(x) != run_of(x - 1); }

TEST(PngEncoder, EveryPictureDecodesToItsPixelsAndInflatesToItsRows) {
  using Pixel = std::uint32_t (*)(int x, int y, int width, int height);
  const struct {
    const char* what;
    int width, height;
    Pixel pixel;
    bool grey;
    bool top_byte_varies = false;  // cairo leaves the unused byte undefined
  } cases[] = {
      {"1 x 1 grey", 1, 1, [](int, int, int, int) { return 0x404040u; }, true},
      {"1 x 1 colour", 1, 1, [](int, int, int, int) { return 0x102030u; }, false},
      {"one pixel a row, rows alike", 1, 5, [](int, int, int, int) { return 0x102030u; }, false},
      {"one grey pixel a row, rows alike", 1, 5, [](int, int, int, int) { return 0x808080u; },
       true},
      {"noise", 333, 41, [](int x, int y, int, int) { return noise(x, y); }, false},
      {"grey noise", 333, 41, [](int x, int y, int, int) { return grey_of(noise(x, y)); }, true},
      {"grey noise, the last pixel coloured", 64, 9,
       [](int x, int y, int w, int h) {
         return grey_of(noise(x, y)) ^ (x == w - 1 && y == h - 1 ? 0x100u : 0);
       },
       false},
      {"grey noise, the last pixel's red off, an odd width", 63, 9,
       [](int x, int y, int w, int h) {
         return grey_of(noise(x, y)) ^ (x == w - 1 && y == h - 1 ? 0x10000u : 0);
       },
       false},
      {"grey noise, the first pixel coloured", 64, 9,
       [](int x, int y, int, int) {
         return grey_of(noise(x, y)) ^ (x == 0 && y == 0 ? 0x100u : 0);
       },
       false},
      {"rows alike, 1,000 bytes each", 333, 41, [](int x, int, int, int) { return noise(x, 0); },
       false},
      {"grey rows alike", 333, 41, [](int x, int, int, int) { return grey_of(noise(x, 0)); }, true},
      {"rows alike but for the first pixel", 300, 20,
       [](int x, int y, int, int) { return x == 0 ? noise(0, y) : kWhite; }, false},
      {"rows alike but for the last pixel", 300, 20,
       [](int x, int y, int w, int) { return x == w - 1 ? noise(x, y) : kWhite; }, false},
      {"runs like the pixel to the left", 1000, 4,
       [](int x, int y, int, int) { return noise(run_of(x), y); }, false},
      {"grey runs like the pixel to the left", 1000, 4,
       [](int x, int y, int, int) { return grey_of(noise(run_of(x), y)); }, true},
      {"runs like the pixel above", 1000, 4,
       [](int x, int y, int, int) { return y % 2 && starts_run(x) ? noise(x, y) : noise(x, 0); },
       false},
      {"grey runs like the pixel above", 1000, 4,
       [](int x, int y, int, int) {
         return grey_of(y % 2 && starts_run(x) ? noise(x, y) : noise(x, 0));
       },
       true},
      {"the same pixels again along the row", 500, 6,
       [](int x, int y, int, int) { return x % 100 < 16 ? noise(x % 100, y) : kWhite; }, false},
      {"the same grey pixels again along the row", 500, 6,
       [](int x, int y, int, int) { return x % 100 < 16 ? grey_of(noise(x % 100, y)) : kWhite; },
       true},
      // 3 x 10,922 + 1 bytes a row is within the window, 3 x 10,923 + 1 is not: the row above, and
      // the same pixels seen there, are then out of reach.
      {"rows alike, 32,767 bytes each", 10922, 3, [](int x, int, int, int) { return noise(x, 0); },
       false},
      {"rows alike, 32,770 bytes each", 10923, 3, [](int x, int, int, int) { return noise(x, 0); },
       false},
      {"grey rows alike, 32,768 bytes each", 32767, 2,
       [](int x, int, int, int) { return grey_of(noise(x, 0)); }, true},
      {"rows alike but for the unused byte", 300, 8,
       [](int x, int, int, int) { return noise(x, 0); }, false, true},
      {"white but for the unused byte", 300, 8, [](int, int, int, int) { return kWhite; }, true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, c.width, c.height),
                    cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < c.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t top = c.top_byte_varies ? noise(x, y) << 24 : 0xFF000000;
        row[x] = c.pixel(x, y, c.width, c.height) | top;
      }
    }
    cairo_surface_mark_dirty(surface.get());
    expect_both_readers_agree(surface.get(), c.grey);
  }
}

TEST(PngEncoder, APaintedPageDecodesToItsPixelsAndInflatesToItsRows) {
  FontCatalog catalog;
  CairoPainter painter(catalog);
  const Page page = test::device_page(1, test::device_fonts(), test::device_picture());
  Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, CairoPainter::pixels(page.width(), 150),
                                 CairoPainter::pixels(page.height(), 150)),
      cairo_surface_destroy);
  {
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    painter.paint(cr.get(), page, 150 / 25.4);
  }
  cairo_surface_flush(surface.get());
  expect_both_readers_agree(surface.get(), false);
}

}  // namespace
}  // namespace calha
