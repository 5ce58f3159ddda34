// A flat speed button: a caption under the place of an optional glyph (a picture our own code
// draws), a border only while the mouse is over it or presses it, a greyed, embossed look when
// disabled, and a hint. It never takes the focus, so pressing it leaves the focus where it was.
// click() runs its handler whether or not it is enabled: only the mouse is held back.
#pragma once

#include <functional>
#include <string>

#include "win32/control.h"

namespace calha::win32 {

class SpeedButtonWindow : public Control {
 public:
  // Draws the glyph into `box`; `enabled` false asks for the disabled look.
  using Glyph = std::function<void(HDC dc, const RECT& box, bool enabled)>;

  SpeedButtonWindow(Control& parent, Bounds bounds, const std::string& caption);

  std::string caption() const;
  void set_caption(const std::string& caption);
  void set_glyph(Glyph glyph, SIZE size);

  Event on_click;
  void click();

  wchar_t mnemonic() const override;
  void activate_mnemonic() override;

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void paint(HDC dc, const RECT& client) override;

 private:
  bool mouse_inside(LPARAM lparam) const;

  Glyph glyph_;
  SIZE glyph_size_{0, 0};
  bool hot_ = false;      // the mouse is over it
  bool pressed_ = false;  // the left button went down on it and is still down
  bool down_look_ = false;
};

}  // namespace calha::win32
