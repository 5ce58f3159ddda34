#include "win32/bevel.h"

#include "win32/window_class.h"

namespace calha::win32 {

Bevel::Bevel(Control& parent, Bounds bounds) : Control(&parent) {
  create_window(window_class::kBevel, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, bounds);
}

void Bevel::paint(HDC dc, const RECT& client) {
  RECT line{client.left, client.bottom - 2, client.right, client.bottom - 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  OffsetRect(&line, 0, 1);
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

}  // namespace calha::win32
