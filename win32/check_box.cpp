// The system's BUTTON with BS_CHECKBOX rather than an automatic one: the click is turned into
// set_checked, so a tick by mouse, keyboard, mnemonic or code runs on_click through one path.
#include "win32/check_box.h"

#include "win32/label.h"
#include "win32/wide.h"

namespace calha::win32 {

CheckBox::CheckBox(Control& parent, Bounds bounds, const std::string& caption) : Control(&parent) {
  set_tab_stop(true);
  create_window(L"BUTTON", widen(caption), WS_CHILD | WS_CLIPSIBLINGS | BS_CHECKBOX, 0, bounds);
}

bool CheckBox::checked() const { return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::set_checked(bool checked) {
  if (checked == this->checked()) return;
  SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (on_click) on_click(*this);
}

void CheckBox::on_command(WORD code) {
  if (code == BN_CLICKED) set_checked(!checked());
}

wchar_t CheckBox::mnemonic() const { return caption_mnemonic(window_text(handle())); }

void CheckBox::activate_mnemonic() {
  set_focus();
  set_checked(!checked());
}

}  // namespace calha::win32
