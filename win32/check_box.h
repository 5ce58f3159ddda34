// A check box. Ticking it, by mouse, keyboard or code, runs on_click; so does unticking.
#pragma once

#include <string>

#include "win32/control.h"

namespace calha::win32 {

class CheckBox : public Control {
 public:
  CheckBox(Control& parent, Bounds bounds, const std::string& caption);

  bool checked() const;
  // Changing the state runs on_click, as a person's click does.
  void set_checked(bool checked);

  Event on_click;

  wchar_t mnemonic() const override;
  void activate_mnemonic() override;

 protected:
  void on_command(WORD code) override;
};

}  // namespace calha::win32
