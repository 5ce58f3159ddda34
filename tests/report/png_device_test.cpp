// The PNG writer's pictures read back: one file per page at 150 dpi, boxes in their colours, texts
// where they belong and clipped to their boxes.
#include "report/cairo/png_device.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "report/cairo/png_module.h"
#include "tests/report/device_fixture.h"

namespace calha {
namespace {

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  // The red, green and blue of the pixel at (x, y) mm.
  std::array<int, 3> at(double x_mm, double y_mm) const {
    const int x = CairoPainter::pixels(x_mm, 150), y = CairoPainter::pixels(y_mm, 150);
    const auto* row = cairo_image_surface_get_data(surface_) +
                      static_cast<std::size_t>(y) * cairo_image_surface_get_stride(surface_);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }
  // Whether any pixel in the rectangle (mm) is darker than mid-grey.
  bool ink(double left, double top, double right, double bottom) const {
    for (double y = top; y < bottom; y += 0.1) {
      for (double x = left; x < right; x += 0.1) {
        if (at(x, y)[0] < 128) return true;
      }
    }
    return false;
  }

 private:
  cairo_surface_t* surface_;
};

TEST(PngDevice, HandsEachPageOverAsAPictureOfItsItems) {
  const std::filesystem::path asked = ::testing::TempDir() + "calha_png_device.png";
  EXPECT_EQ(png_page_file(asked, 2).filename(), "calha_png_device-2.png");
  FontCatalog catalog;
  const auto fonts = test::device_fonts();
  const auto picture = test::device_picture();
  std::vector<int> numbers;
  PngDevice device(
      [&](int number, std::string_view png) {
        numbers.push_back(number);
        std::ofstream(png_page_file(asked, number), std::ios::binary) << png;
      },
      catalog);
  device.draw_page(test::device_page(1, fonts, picture));
  device.draw_page(test::device_page(2, fonts, picture));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));

  const Picture page(png_page_file(asked, 1));
  ASSERT_TRUE(page.ok());
  // 296.863 x 210.079 mm at 150 dpi: the whole pixels the paper covers, the last row white too.
  EXPECT_EQ(page.width(), 1753);
  EXPECT_EQ(page.height(), 1240);
  for (double x : {1.0, 100.0, 296.0}) {
    EXPECT_EQ(page.at(x, 209.85), (std::array<int, 3>{255, 255, 255})) << x;
  }
  EXPECT_EQ(page.at(35, 40), (std::array<int, 3>{239, 239, 239}));    // the grey box
  EXPECT_EQ(page.at(95, 40), (std::array<int, 3>{255, 255, 255}));    // inside the outlined box
  EXPECT_TRUE(page.ink(69.8, 35, 70.3, 45));                          // its left edge
  EXPECT_EQ(page.at(160, 110), (std::array<int, 3>{255, 0, 0}));      // the picture's red half
  EXPECT_TRUE(page.ink(20, 70, 40, 73.5));                            // "Não Conforme"
  EXPECT_TRUE(page.ink(6.35, 190, 40, 193.5));                        // "BRIMVALE - Software"
  EXPECT_EQ(page.at(150.2, 100.2), (std::array<int, 3>{255, 0, 0}));  // the picture's corner
  // "WWWWWWWWWW" would need about 47 mm; it stops at its 10 mm box.
  EXPECT_TRUE(page.ink(20, 100, 30, 105));
  EXPECT_FALSE(page.ink(30.3, 100, 70, 105));
  // The right-aligned title ends at its box's right edge.
  EXPECT_TRUE(page.ink(287.5, 19, 289.19, 24));
  EXPECT_FALSE(page.ink(289.5, 15, 296, 25));
  EXPECT_TRUE(Picture(png_page_file(asked, 2)).ok());
  std::filesystem::remove(png_page_file(asked, 1));
  std::filesystem::remove(png_page_file(asked, 2));
}

// Pages of one size are drawn on one surface: the next page shows nothing of the last, its picture
// the same as a device's first.
TEST(PngDevice, APageShowsNothingOfThePageDrawnBeforeIt) {
  FontCatalog catalog;
  const auto fonts = test::device_fonts();
  std::vector<std::string> pictures;
  const auto keep = [&](int, std::string_view png) { pictures.emplace_back(png); };
  Page red(1, 296.863, 210.079, fonts);
  red.add_rect({0, 0, 296.863f, 210.079f}, Colour::from_designer(255), 0);
  PngDevice device(keep, catalog);
  device.draw_page(red);
  device.draw_page(test::device_page(2, fonts, test::device_picture()));
  PngDevice(keep, catalog).draw_page(test::device_page(2, fonts, test::device_picture()));
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_TRUE(pictures[1] == pictures[2]);
}

// cairo makes no surface past 32,767 pixels a side: a picture that large is an error that says so,
// never a store through a surface without pixels, and no page is handed over.
TEST(PngDevice, APictureTooLargeForADrawingSurfaceIsAnErrorNotACrash) {
  auto huge = std::make_shared<Image>();
  huge->width = 40000;
  huge->height = 1;
  huge->pixels.assign(40000, 0xFFFF0000u);
  Page page(1, 60, 30, test::device_fonts());
  page.add_image({5, 5, 48.948f, 16.669f}, huge);
  FontCatalog catalog;
  int written = 0;
  PngDevice device([&](int, std::string_view) { ++written; }, catalog, 50);
  try {
    device.draw_page(page);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("40000 × 1 pixels"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(written, 0) << "no page handed over";
}

}  // namespace
}  // namespace calha
