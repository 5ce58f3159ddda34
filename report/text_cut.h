// A one-line text cut to a width with "…" where the rest was, so a reader sees that a field lost
// letters: at the end (the start kept) or at the start (the end kept, as a right-aligned text is
// read from its anchored edge). Measured with the device family's measurer, so the preview and the
// paper cut at the same letter.
#pragma once

#include <string>
#include <string_view>

#include "report/text_font.h"
#include "report/text_measurer.h"

namespace calha {

enum class CutKeeps { Start, End };

// As much of `text` as fits in `width` (mm) with "…" on the cut side, blanks next to the mark
// dropped; "…" alone when not one character fits with it. For a text wider than the width.
std::string cut_to_width(const TextMeasurer& measurer, const TextFont& font, std::string_view text,
                         double width, CutKeeps keeps);

}  // namespace calha
