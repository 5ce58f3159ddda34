// A control's font as the stored layouts give it: face name, character height in pixels (8 points
// are 11 pixels at 96 dpi), weight and colour. The application object turns it into a GDI font
// and keeps one per face, height and weight.
#pragma once

#include <windows.h>

#include <string>

namespace calha::win32 {

struct ControlFont {
  std::string name = "MS Sans Serif";
  int height = 11;  // character height in pixels
  bool bold = false;
  COLORREF color = RGB(0, 0, 0);

  // A size in points at 96 dpi, as the stored layouts give most fonts.
  static ControlFont points(std::string name, int points, bool bold = false,
                            COLORREF color = RGB(0, 0, 0)) {
    return {std::move(name), MulDiv(points, 96, 72), bold, color};
  }
  friend bool operator==(const ControlFont&, const ControlFont&) = default;
};

inline constexpr COLORREF kNavy = RGB(0, 0, 128);

}  // namespace calha::win32
