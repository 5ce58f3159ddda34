// Where a font catalog's faces come from: the font files of Debian's packages natively, the fonts
// the system draws with on Windows. A source reads each face once and keeps it for its own life,
// so every font that prints with one face gets the same face (the PDF embeds it once).
#pragma once

#include "report/fonts/true_type_font.h"
#include "report/text_font.h"

namespace calha {

class FaceSource {
 public:
  virtual ~FaceSource() = default;
  // The face a font prints with; throws FontError, saying how to install it, when there is none.
  virtual const TrueTypeFont& own(const TextFont& font) = 0;
  // The face for the characters the own face lacks, or null when none is installed.
  virtual const TrueTypeFont* fallback(const TextFont& font) = 0;
};

}  // namespace calha
