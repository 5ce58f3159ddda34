// A font as a layout names it: family, size in points, bold, italic. Devices map the family to a
// face they have (the cairo and PDF devices to metric-compatible faces; see report/README.md).
#pragma once

#include <string>

namespace calha {

struct TextFont {
  std::string family = "Arial";
  double size = 10.0;  // points
  bool bold = false;
  bool italic = false;

  friend bool operator==(const TextFont&, const TextFont&) = default;
};

}  // namespace calha
