// The GDI devices read back: the device test page drawn on a bitmap at 150 dpi carries its ink
// where the PNG device puts it (the same checks as the PNG device's test), scales with the zoom,
// and pages printed to enhanced metafiles equal the pages as the painter draws them, only those of
// the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "report/data_field.h"
#include "report/device.h"
#include "report/line.h"
#include "report/page_generator.h"
#include "tests/report/device_fixture.h"
#include "tests/support/report_fixture.h"
#include "win32/gdi_painter.h"
#include "win32/printer_device.h"

namespace calha::win32 {
namespace {

// A white 32-bit bitmap to draw on, read back pixel by pixel.
class Bitmap {
 public:
  Bitmap(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
    std::fill(bits_, bits_ + static_cast<std::size_t>(width) * height, 0xFFFFFFu);
  }
  ~Bitmap() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::array<int, 3> pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t p = bits_[static_cast<std::size_t>(y) * width_ + x];
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
  bool same_pixels(const Bitmap& other) const {
    GdiFlush();
    return std::equal(bits_, bits_ + static_cast<std::size_t>(width_) * height_, other.bits_);
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

int pixels(double mm, double dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

// Reads the bitmap in millimetres at a resolution.
struct PageReader {
  const Bitmap& bitmap;
  double dpi;
  int px(double mm) const { return pixels(mm, dpi); }
  std::array<int, 3> at(double x, double y) const { return bitmap.pixel(px(x), px(y)); }
  // Whether any pixel in the rectangle (mm) is darker than mid-grey.
  bool ink(double left, double top, double right, double bottom) const {
    for (int y = px(top); y < px(bottom); ++y) {
      for (int x = px(left); x < px(right); ++x) {
        if (bitmap.pixel(x, y)[0] < 128) return true;
      }
    }
    return false;
  }
};

TEST(GdiPainter, DrawsThePageWithItsInkWhereThePngDevicePutsIt) {
  GdiTextMeasurer measurer;
  GdiPainter painter(measurer);
  const auto fonts = test::device_fonts();
  const Page page = test::device_page(1, fonts, test::device_picture());
  Bitmap bitmap(1753, 1241);
  painter.paint(bitmap.dc(), page, 150 / 25.4);
  const PageReader read{bitmap, 150};
  EXPECT_EQ(read.at(35, 40), (std::array<int, 3>{239, 239, 239}));  // the grey box
  EXPECT_EQ(read.at(95, 40), (std::array<int, 3>{255, 255, 255}));  // inside the outlined box
  EXPECT_TRUE(read.ink(69.8, 35, 70.3, 45));                        // its left edge
  EXPECT_TRUE(read.ink(100, 59.7, 101, 60.3));                      // the rule
  EXPECT_FALSE(read.ink(100, 58, 101, 59.4));
  EXPECT_EQ(read.at(160, 110), (std::array<int, 3>{255, 0, 0}));      // the picture's red half
  EXPECT_EQ(read.at(150.2, 100.2), (std::array<int, 3>{255, 0, 0}));  // its corner
  const auto blue = read.at(190, 110);  // half-transparent blue on white
  EXPECT_NEAR(blue[0], 127, 2);
  EXPECT_EQ(blue[2], 255);
  EXPECT_TRUE(read.ink(20, 70, 40, 73.5));      // "Não Conforme"
  EXPECT_TRUE(read.ink(6.35, 190, 40, 193.5));  // "BRIMVALE - Software"
  // "WWWWWWWWWW" would need about 47 mm; it stops at its 10 mm box.
  EXPECT_TRUE(read.ink(20, 100, 30, 105));
  EXPECT_FALSE(read.ink(30.3, 100, 70, 105));
  // The right-aligned title ends at its box's right edge.
  EXPECT_TRUE(read.ink(287.5, 19, 289.19, 24));
  EXPECT_FALSE(read.ink(289.5, 15, 296, 25));
  // The centred text's ink is centred in its box (20 to 60 mm).
  double first = 60, last = 20;
  for (double x = 20; x < 60; x += 0.1) {
    if (read.ink(x, 80, x + 0.1, 83.5)) {
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  EXPECT_NEAR((first + last) / 2, 40, 0.5);
}

TEST(GdiPainter, DrawsAtAnyZoomFromAnOrigin) {
  GdiTextMeasurer measurer;
  GdiPainter painter(measurer);
  const auto fonts = test::device_fonts();
  const Page page = test::device_page(1, fonts, test::device_picture());
  for (double dpi : {24.0, 72.0, 300.0}) {
    Bitmap bitmap(pixels(page.width(), dpi) + 20, pixels(page.height(), dpi) + 10);
    painter.paint(bitmap.dc(), page, dpi / 25.4, {20, 10});
    // The grey box's inside, and no ink in the margin left of the page.
    const auto at = [&](double x, double y) {
      return bitmap.pixel(20 + pixels(x, dpi), 10 + pixels(y, dpi));
    };
    EXPECT_EQ(at(35, 40), (std::array<int, 3>{239, 239, 239})) << dpi;
    EXPECT_EQ(at(160, 110), (std::array<int, 3>{255, 0, 0})) << dpi;
    for (int y = 0; y < bitmap.height(); ++y) EXPECT_EQ(bitmap.pixel(5, y)[0], 255) << dpi;
  }
}

// Every printed page as an enhanced metafile of the page's size, played back onto a bitmap.
class MetafilePrinter : public PrintTarget {
 public:
  explicit MetafilePrinter(const Page& size) {
    const RECT frame{0, 0, static_cast<LONG>(size.width() * 100),
                     static_cast<LONG>(size.height() * 100)};
    frame_ = frame;
  }
  ~MetafilePrinter() override {
    for (HENHMETAFILE page : pages) DeleteEnhMetaFile(page);
  }
  HDC begin_page() override { return dc_ = CreateEnhMetaFileW(nullptr, nullptr, &frame_, nullptr); }
  void end_page() override { pages.push_back(CloseEnhMetaFile(dc_)); }

  std::vector<HENHMETAFILE> pages;

 private:
  RECT frame_;
  HDC dc_ = nullptr;
};

TEST(PrinterDevice, PrintsThePagesShownAndOnlyThoseOfTheRange) {
  test::RowPipeline rows({"NOME"}, {});
  for (int i = 1; i <= 40; ++i)
    rows.rows.push_back({Value::ansi_text("Animal " + std::to_string(i))});
  Report report(rows);
  report.page_setup = {100, 100, PageSetup::Orientation::Portrait, 10, 10, 10, 10};
  const calha::TextFont font{"Arial", 10, false, false};
  report.detail.height = 10;
  report.detail.add(DataField("nome", "NOME", {0, 0, 40, 5}, font));
  report.detail.add(Line("linha", {0, 8, 80, 8}, 1));
  GdiTextMeasurer measurer;
  GdiPainter painter(measurer);
  PageGenerator pages(report, measurer, DateTime::from_parts(2024, 3, 5, 14, 7, 30));
  ASSERT_NE(pages.page(0), nullptr);

  MetafilePrinter printer(*pages.page(0));
  PrinterDevice device(printer, painter);
  EXPECT_EQ(print_page_range(pages, device, 2, 3), 2u);
  ASSERT_EQ(printer.pages.size(), 2u);
  for (std::size_t i = 0; i < printer.pages.size(); ++i) {
    const Page& shown = *pages.page(i + 1);
    Bitmap expected(pixels(100, 96), pixels(100, 96)), printed(pixels(100, 96), pixels(100, 96));
    // The page as the painter draws it on a metafile of its own (the screen's small text is
    // smoothed, a metafile's is drawn as a printer's). A metafile records at the reference
    // device's resolution; both are played back at the screen's.
    MetafilePrinter drawn(shown);
    HDC dc = drawn.begin_page();
    painter.paint(dc, shown, GetDeviceCaps(dc, LOGPIXELSX) / 25.4);
    drawn.end_page();
    const RECT whole{0, 0, expected.width(), expected.height()};
    PlayEnhMetaFile(expected.dc(), drawn.pages[0], &whole);
    PlayEnhMetaFile(printed.dc(), printer.pages[i], &whole);
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        if (std::abs(expected.pixel(x, y)[0] - printed.pixel(x, y)[0]) > 96) ++differing;
      }
    }
    // Another page of the report differs in some 300 pixels (its numbers).
    EXPECT_LT(differing, expected.width() * expected.height() / 1000) << "page " << i + 2;
  }
}

}  // namespace
}  // namespace calha::win32
