// The panel is a window of our own class that holds controls; its bevels are drawn with the
// system's edges, outer then inner, so they follow the colour scheme like the system's controls.
#include "win32/panel.h"

#include "win32/window_class.h"

namespace calha::win32 {

Panel::Panel(Control& parent, Bounds bounds) : Control(&parent) {
  create_window(window_class::kPanel, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                WS_EX_CONTROLPARENT, bounds);
}

void Panel::set_bevel(BevelCut outer, BevelCut inner) {
  outer_ = outer;
  inner_ = inner;
  InvalidateRect(handle(), nullptr, TRUE);
}

void Panel::paint(HDC dc, const RECT& client) {
  RECT edge = client;
  for (const auto& [cut, raised, lowered] :
       {std::tuple{outer_, BDR_RAISEDOUTER, BDR_SUNKENOUTER},
        std::tuple{inner_, BDR_RAISEDINNER, BDR_SUNKENINNER}}) {
    if (cut == BevelCut::None) continue;
    DrawEdge(dc, &edge, cut == BevelCut::Raised ? raised : lowered, BF_RECT | BF_ADJUST);
  }
}

}  // namespace calha::win32
