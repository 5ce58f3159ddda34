// A tool bar: a strip that places its items left to right in the order they are added, each at
// the top with its own size, with separators as gaps between them.
#pragma once

#include <variant>
#include <vector>

#include "win32/control.h"

namespace calha::win32 {

// A gap between tool-bar items.
struct ToolSeparator {
  int width = 8;
};

class ToolBar : public Control {
 public:
  ToolBar(Control& parent, Bounds bounds);

  void add(Control& item);
  void add(const ToolSeparator& separator);

 private:
  void arrange();

  std::vector<std::variant<Control*, const ToolSeparator*>> items_;
};

}  // namespace calha::win32
