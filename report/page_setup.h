// The paper a report prints on, in millimetres: the paper as the printer names it (portrait), the
// orientation that turns it, and the margins that bound the bands.
#pragma once

namespace calha {

struct PageSetup {
  enum class Orientation { Portrait, Landscape };

  double paper_width = 210.0;
  double paper_height = 297.0;
  Orientation orientation = Orientation::Portrait;
  double margin_left = 6.35;
  double margin_right = 6.35;
  double margin_top = 6.35;
  double margin_bottom = 6.35;

  bool landscape() const { return orientation == Orientation::Landscape; }
  double page_width() const { return landscape() ? paper_height : paper_width; }
  double page_height() const { return landscape() ? paper_width : paper_height; }
  double printable_width() const { return page_width() - margin_left - margin_right; }
};

}  // namespace calha
