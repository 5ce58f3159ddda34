// Where a scroll bar's request moves a position, one rule for every scrolling control of the
// library (the data grid, the report viewer's page area and thumbnails): a line is `increment`,
// a page the visible part, the top 0 and the bottom `last`, and a dragged thumb where the window's
// scroll bar says it is. Each control clamps the answer to its own range.
#pragma once

#include <windows.h>

namespace calha::win32 {

// `request` is WM_VSCROLL's or WM_HSCROLL's low word, `bar` SB_VERT or SB_HORZ; a request it does
// not move by (SB_ENDSCROLL) leaves `position`.
int scrolled_position(HWND window, int bar, WORD request, int position, int increment, int page,
                      int last);

}  // namespace calha::win32
