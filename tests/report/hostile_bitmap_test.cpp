// Hostile logo files, a fixed-seed sample of what anyone with access to the company table may
// store: random bytes, and logo files of every kind the decoder reads with bytes flipped or their
// declared size replaced (one pixel, a drawing surface's limit and past it, gigapixels, negative).
// Each goes the logo's way: decoded for the page header's box at a printer's 600 dpi, then drawn by
// the PDF and the PNG devices. Whatever the bytes, the logo is refused or comes out no larger than
// the box needs, and draws.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "report/cairo/cairo_painter.h"
#include "report/image_element.h"
#include "report/pdf/pdf_device.h"
#include "tests/report/device_fixture.h"
#include "tests/support/bitmap_files.h"

namespace calha {
namespace {

using test::bitmap;
using test::core_bitmap;
using test::run_length_bitmap;

std::vector<std::vector<std::uint8_t>> valid_logos() {
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  return {
      bitmap(4, 2, 24, {}, std::vector<std::uint8_t>(24, 0x80)),
      bitmap(3, 2, 8, palette, {1, 2, 3, 0, 3, 2, 1, 0}),
      bitmap(9, 2, 1, {0, 0xFFFFFF}, {0xA5, 0x80, 0, 0, 0x5A, 0x00, 0, 0}),
      bitmap(2, 2, 32, {}, std::vector<std::uint8_t>(16, 0xC0)),
      bitmap(2, 1, 16, {}, {0x1F, 0x7C, 0xE0, 0x03}),
      run_length_bitmap(4, 3, 8, palette, {4, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 2, 1, 0, 2, 3, 0, 1}),
      run_length_bitmap(6, 2, 4, palette, {6, 0x12, 0, 0, 0, 4, 0x32, 0x10, 0, 1}),
      core_bitmap(3, 1, 8, {0x102030, 0x3A6EA5, 0xD4D0C8}, {2, 1, 0, 0}),
  };
}

void put32_at(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Case n of the sample: a third random bytes behind "BM", a third flipped bytes, a third a
// declared width or height from the list.
std::vector<std::uint8_t> hostile(int n, std::mt19937& random) {
  static const auto logos = valid_logos();
  if (n % 3 == 0) {
    std::vector<std::uint8_t> bytes(14 + random() % 120);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    bytes[0] = 'B';
    bytes[1] = 'M';
    return bytes;
  }
  std::vector<std::uint8_t> bytes = logos[static_cast<std::size_t>(n / 3) % logos.size()];
  if (n % 3 == 1) {
    for (int flips = 1 + n % 4; flips > 0; --flips)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    return bytes;
  }
  static const std::uint32_t sizes[] = {1,     2,          32767,      32768,      40000,   8192,
                                        65535, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 1 << 20, 3000};
  const bool core = bytes[14] == 12;
  const std::uint32_t size = sizes[random() % std::size(sizes)];
  if (core) {
    bytes[18 + 2 * (random() % 2)] = static_cast<std::uint8_t>(size);
    bytes[19 + 2 * (random() % 2)] = static_cast<std::uint8_t>(size >> 8);
  } else {
    put32_at(bytes, 18 + 4 * (random() % 2), size);
    if (random() % 2) put32_at(bytes, 18 + 4 * (random() % 2), sizes[random() % std::size(sizes)]);
  }
  return bytes;
}

TEST(HostileBitmaps, AreRefusedOrDecodedNoLargerThanTheLogoBoxNeedsAndDraw) {
  const ImageElement ppImage1("ppImage1", {0, 1.058, 48.948, 16.669});
  const PixelSize fit = ppImage1.pixels_needed(600);
  const std::string pdf_path =
      ::testing::TempDir() + "calha_hostile_bitmaps_" + std::to_string(::getpid()) + ".pdf";
  std::FILE* pdf_file = std::fopen(pdf_path.c_str(), "wb");
  ASSERT_NE(pdf_file, nullptr);
  FontCatalog catalog;
  PdfDevice pdf(write_to(pdf_file), catalog);
  CairoPainter painter(catalog);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 120);
  cairo_t* cr = cairo_create(surface);

  std::mt19937 random(20261217);
  int drawn = 0;
  for (int n = 0; n < 900; ++n) {
    const std::vector<std::uint8_t> bytes = hostile(n, random);
    const auto logo = read_windows_bitmap(bytes, fit);
    if (!logo) continue;
    SCOPED_TRACE(n);
    ASSERT_GE(logo->width, 1);
    ASSERT_GE(logo->height, 1);
    ASSERT_LE(logo->width, fit.width);
    ASSERT_LE(logo->height, fit.height);
    ASSERT_EQ(logo->pixels.size(), static_cast<std::size_t>(logo->width) * logo->height);
    Page page(n + 1, 50, 20, test::device_fonts());
    page.add_image({1, 1, 48.948f, 16.669f}, std::make_shared<const Image>(*logo));
    pdf.draw_page(page);
    painter.paint(cr, page, 300 / 50.0);
    ASSERT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    ++drawn;
  }
  pdf.finish();
  std::fclose(pdf_file);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_GT(drawn, 100);  // the sample reaches the devices, not only the decoder's refusals
  EXPECT_EQ(std::system(("qpdf --check " + pdf_path + " >/dev/null").c_str()), 0);
  std::remove(pdf_path.c_str());
}

}  // namespace
}  // namespace calha
