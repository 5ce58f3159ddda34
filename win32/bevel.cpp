// The bevel is a window of our own class that paints two one-pixel lines in the system's shadow
// and highlight colours, so it follows the person's colour scheme like the system's own controls.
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
