// Draws a page's display list on any GDI device context at any scale: the preview's pages at
// every zoom and the printer's at its resolution. Texts go in the named faces at their point sizes,
// each character where the layout's measurer put it (GdiTextMeasurer), placed in their boxes as on
// paper (place_text), small ones on the screen anti-aliased at fractional places (SmoothText);
// rules and outlines with their weights, filled rectangles, pictures stretched to their boxes.
// Fonts and pictures made for one page serve the next.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/image.h"
#include "report/display_list.h"
#include "win32/gdi_text_measurer.h"
#include "win32/smooth_text.h"

namespace calha::win32 {

class GdiPainter {
 public:
  explicit GdiPainter(const GdiTextMeasurer& measurer);
  ~GdiPainter();
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;

  // Paints the page on white with its top-left corner at `origin` (device pixels). A thumbnail
  // shows its texts as grey strokes across their boxes: too small to read, and far quicker.
  void paint(HDC dc, const Page& page, double pixels_per_mm, POINT origin = {0, 0},
             bool thumbnail = false);

 private:
  struct Picture {
    std::shared_ptr<const Image> image;   // kept, so its address names no other picture
    std::vector<std::uint32_t> on_white;  // its pixels laid on white, for StretchDIBits
  };

  void text(HDC dc, const Page& page, const TextItem& item);
  void bar(HDC dc, double x1, double y1, double x2, double y2, float weight, COLORREF colour);
  void picture(HDC dc, const Page& page, const ImageItem& item);
  void fill(HDC dc, RECT box, COLORREF colour);
  HFONT font(const calha::TextFont& wanted, int em_pixels);
  long x(double mm) const;
  long y(double mm) const;

  const GdiTextMeasurer& measurer_;
  double scale_ = 1;  // pixels per millimetre of the page being painted
  POINT origin_{0, 0};
  bool smooth_ = false;  // a screen or a bitmap: small text goes through smooth_text_
  SmoothText smooth_text_;
  std::map<std::tuple<std::string, bool, bool, int>, HFONT> fonts_;
  std::map<const Image*, Picture> pictures_;
  std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace calha::win32
