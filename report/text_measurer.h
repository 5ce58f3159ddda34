// How wide a text is and how high a line of a font is, in millimetres. The engine measures for
// auto-sized elements and for lines of text; each device family supplies its own (the TrueType
// catalog natively, GDI on Windows), so pages are laid out with the metrics they are drawn with.
#pragma once

#include <string_view>

#include "report/text_font.h"

namespace calha {

struct FontMetrics {
  double ascent = 0.0;   // from the top of a line to the baseline, mm
  double descent = 0.0;  // from the baseline to the bottom of a line, mm
  double line_height() const { return ascent + descent; }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The advance width of the UTF-8 text in the font (no kerning, as the printer draws it).
  virtual double text_width(const TextFont& font, std::string_view utf8) const = 0;
  virtual FontMetrics metrics(const TextFont& font) const = 0;
};

}  // namespace calha
