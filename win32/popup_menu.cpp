// The menu is built from its items each time it pops up and destroyed after, so an item's caption,
// shortcut and enabled state always show as they stand; a shortcut is found among enabled items
// only, and its text (Ctrl+F4, ...) is written by us the same way on every item.
#include "win32/popup_menu.h"

#include "win32/wide.h"

namespace calha::win32 {

Shortcut Shortcut::pressed(UINT key) {
  const auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
  return {key, down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU)};
}

std::string Shortcut::text() const {
  std::string out;
  if (ctrl) out += "Ctrl+";
  if (shift) out += "Shift+";
  if (alt) out += "Alt+";
  if (key >= VK_F1 && key <= VK_F24) return out + "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_RETURN:
      return out + "Enter";
    case VK_ESCAPE:
      return out + "Esc";
    case VK_DELETE:
      return out + "Del";
    default:
      return out + static_cast<char>(key);
  }
}

MenuItem* PopupMenu::find_shortcut(const Shortcut& shortcut) const {
  if (shortcut.key == 0) return nullptr;
  for (MenuItem* item : items_)
    if (item->enabled && !item->separator() && item->shortcut == shortcut) return item;
  return nullptr;
}

void PopupMenu::popup(HWND owner, POINT screen) const {
  HMENU menu = CreatePopupMenu();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const MenuItem& item = *items_[i];
    if (item.separator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text = item.caption;
    if (item.shortcut.key) text += "\t" + item.shortcut.text();
    AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), i + 1, widen(text).c_str());
  }
  const auto chosen = static_cast<std::size_t>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, owner, nullptr));
  DestroyMenu(menu);
  if (chosen > 0 && chosen <= items_.size()) items_[chosen - 1]->click();
}

}  // namespace calha::win32
