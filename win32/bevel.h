// A bevel drawn as a lowered line along its bottom edge: the shadow line one pixel above the
// highlight line, as the tool-bar strip of the base form ends.
#pragma once

#include "win32/control.h"

namespace calha::win32 {

class Bevel : public Control {
 public:
  Bevel(Control& parent, Bounds bounds);

 protected:
  void paint(HDC dc, const RECT& client) override;
};

}  // namespace calha::win32
