// A panel: a coloured area that holds other controls, with an optional raised or lowered bevel
// and, like every control, an optional alignment to its parent's top, bottom or remaining space.
#pragma once

#include "win32/control.h"

namespace calha::win32 {

enum class BevelCut { None, Raised, Lowered };

class Panel : public Control {
 public:
  Panel(Control& parent, Bounds bounds);
  void set_bevel(BevelCut outer, BevelCut inner = BevelCut::None);

 protected:
  void paint(HDC dc, const RECT& client) override;

 private:
  BevelCut outer_ = BevelCut::None;
  BevelCut inner_ = BevelCut::None;
};

}  // namespace calha::win32
