// The thumb's place is read from the scroll bar itself (its tracking position), as the request
// carries only 16 bits of it.
#include "win32/scroll_request.h"

namespace calha::win32 {

int scrolled_position(HWND window, int bar, WORD request, int position, int increment, int page,
                      int last) {
  switch (request) {
    case SB_LINEUP:
      return position - increment;
    case SB_LINEDOWN:
      return position + increment;
    case SB_PAGEUP:
      return position - page;
    case SB_PAGEDOWN:
      return position + page;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window, bar, &info);
      return info.nTrackPos;
    }
    default:
      return position;
  }
}

}  // namespace calha::win32
