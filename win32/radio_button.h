// A radio button. Choosing one unchooses its sibling radio buttons (those of the same parent);
// Tab reaches the chosen one of a group, and the arrow keys choose the previous or next one.
#pragma once

#include <string>
#include <vector>

#include "win32/control.h"

namespace calha::win32 {

class RadioButton : public Control {
 public:
  RadioButton(Control& parent, Bounds bounds, const std::string& caption);

  bool checked() const;
  // Choosing it runs on_click; unchoosing runs nothing.
  void set_checked(bool checked);

  Event on_click;

  bool can_focus() const override;
  wchar_t mnemonic() const override;
  void activate_mnemonic() override;

 protected:
  void on_command(WORD code) override;
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  std::vector<RadioButton*> group() const;  // the radio buttons among its siblings, in tab order
};

}  // namespace calha::win32
