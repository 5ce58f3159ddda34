// A label: a caption drawn on its parent's colour, sized to its text unless told otherwise; an
// ampersand underlines the next letter, as on every caption of the library.
#pragma once

#include <optional>
#include <string>

#include "win32/control.h"

namespace calha::win32 {

class Label : public Control {
 public:
  // The width and height follow the text when `bounds` gives none.
  Label(Control& parent, Bounds bounds, const std::string& caption);

  std::string caption() const;
  void set_caption(const std::string& caption);
  // Right-aligned: a label sized to its text keeps its right edge at `right` (in the parent's
  // client area) whatever its text's width in the font it is shown in.
  void align_right(int right);

 protected:
  void paint(HDC dc, const RECT& client) override;
  void look_changed() override;

 private:
  void fit_to_text();

  bool auto_size_;
  std::optional<int> right_;
};

// The mnemonic of a caption: the lower-case letter after a single ampersand, or 0.
wchar_t caption_mnemonic(const std::string& caption);

}  // namespace calha::win32
