// The report's text metrics on Windows, from GDI: each face is measured once at a large reference
// size on a memory device context, where hinting no longer bends the widths, and scaled to the
// point size asked for. Pages laid out with it are drawn with the same advances on the screen at
// any zoom and on the printer (GdiPainter spaces every character by them), so a line never grows
// or shrinks with the device.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "report/text_measurer.h"

namespace calha::win32 {

class GdiTextMeasurer : public TextMeasurer {
 public:
  GdiTextMeasurer();
  ~GdiTextMeasurer() override;
  GdiTextMeasurer(const GdiTextMeasurer&) = delete;
  GdiTextMeasurer& operator=(const GdiTextMeasurer&) = delete;

  double text_width(const calha::FontSpec& font, std::string_view utf8) const override;
  FontMetrics metrics(const calha::FontSpec& font) const override;
  // The advance of every UTF-16 unit of `text` in millimetres (0 for the second unit of a pair).
  std::vector<double> advances(const calha::FontSpec& font, std::wstring_view text) const;

  // A GDI font of the face with an em `em_pixels` high; the caller deletes it.
  static HFONT create_font(const calha::FontSpec& font, int em_pixels);

 private:
  struct Face {
    HFONT font = nullptr;
    double ascent = 0;  // of the em
    double descent = 0;
  };
  const Face& face(const calha::FontSpec& font) const;

  HDC dc_;
  mutable std::map<std::tuple<std::string, bool, bool>, Face> faces_;
};

}  // namespace calha::win32
