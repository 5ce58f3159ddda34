// The tool bar keeps its items and separators in one list and places them again on every addition,
// left to right at the top; a separator is only a gap, so it needs no window of its own.
#include "win32/tool_bar.h"

#include "win32/window_class.h"

namespace calha::win32 {

ToolBar::ToolBar(Control& parent, Bounds bounds) : Control(&parent) {
  create_window(window_class::kToolBar, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                WS_EX_CONTROLPARENT, bounds);
}

void ToolBar::add(Control& item) {
  items_.emplace_back(&item);
  arrange();
}

void ToolBar::add(const ToolSeparator& separator) {
  items_.emplace_back(&separator);
  arrange();
}

void ToolBar::arrange() {
  int left = 0;
  for (const auto& item : items_) {
    if (const auto* separator = std::get_if<const ToolSeparator*>(&item)) {
      left += (*separator)->width;
      continue;
    }
    Control& control = *std::get<Control*>(item);
    const Bounds b = control.bounds();
    control.set_bounds({left, 0, b.width, b.height});
    left += b.width;
  }
}

}  // namespace calha::win32
