// The system's BUTTON with BS_RADIOBUTTON rather than an automatic one: the group (the siblings
// under one parent) is kept by our code, so choosing by mouse, key or code unchooses the others
// and runs on_click through one path, and only the chosen one of a group takes the focus by Tab.
#include "win32/radio_button.h"

#include <algorithm>

#include "win32/label.h"
#include "win32/wide.h"

namespace calha::win32 {

RadioButton::RadioButton(Control& parent, Bounds bounds, const std::string& caption)
    : Control(&parent) {
  set_tab_stop(true);
  create_window(L"BUTTON", widen(caption), WS_CHILD | WS_CLIPSIBLINGS | BS_RADIOBUTTON, 0, bounds);
}

std::vector<RadioButton*> RadioButton::group() const {
  std::vector<RadioButton*> radios;
  for (Control* sibling : parent()->children_in_tab_order())
    if (auto* radio = dynamic_cast<RadioButton*>(sibling)) radios.push_back(radio);
  return radios;
}

bool RadioButton::checked() const {
  return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::set_checked(bool checked) {
  if (checked == this->checked()) return;
  SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!checked) return;
  for (RadioButton* other : group())
    if (other != this) SendMessageW(other->handle(), BM_SETCHECK, BST_UNCHECKED, 0);
  if (on_click) on_click(*this);
}

bool RadioButton::can_focus() const {
  if (!Control::can_focus()) return false;
  if (checked()) return true;
  const std::vector<RadioButton*> radios = group();
  const bool any_checked = std::ranges::any_of(radios, [](RadioButton* r) { return r->checked(); });
  return !any_checked && radios.front() == this;
}

void RadioButton::on_command(WORD code) {
  if (code == BN_CLICKED) set_checked(true);
}

LRESULT RadioButton::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN &&
      (wparam == VK_UP || wparam == VK_LEFT || wparam == VK_DOWN || wparam == VK_RIGHT)) {
    std::vector<RadioButton*> radios = group();
    std::erase_if(radios, [](RadioButton* r) { return !r->showing(); });
    const auto at = std::ranges::find(radios, this);
    if (at == radios.end()) return 0;
    const auto count = static_cast<std::ptrdiff_t>(radios.size());
    const std::ptrdiff_t step = wparam == VK_UP || wparam == VK_LEFT ? count - 1 : 1;
    RadioButton* next = radios[static_cast<std::size_t>((at - radios.begin() + step) % count)];
    next->set_focus();
    next->set_checked(true);
    return 0;
  }
  return Control::handle_message(message, wparam, lparam);
}

wchar_t RadioButton::mnemonic() const { return caption_mnemonic(window_text(handle())); }

void RadioButton::activate_mnemonic() {
  set_focus();
  set_checked(true);
}

}  // namespace calha::win32
