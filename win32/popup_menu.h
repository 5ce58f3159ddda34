// A context menu with shortcuts. Its items are members of the form that declares them; the menu
// lists them in order. A shortcut works only while the menu is attached to the focused control,
// one of its parents or the form (Control::set_popup_menu): a menu attached to nothing is built
// but silent.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace calha::win32 {

struct Shortcut {
  UINT key = 0;  // virtual key; 0: none
  bool ctrl = false;
  bool shift = false;
  bool alt = false;

  // The key with the modifiers the thread's keyboard state holds now.
  static Shortcut pressed(UINT key);
  // As a menu shows it: "Ctrl+I", "Ctrl+F4", "Enter", "Esc", "F3".
  std::string text() const;
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

class MenuItem {
 public:
  explicit MenuItem(std::string caption, Shortcut shortcut = {})
      : caption(std::move(caption)), shortcut(shortcut) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::string caption;  // "-" is a separator
  Shortcut shortcut;
  bool enabled = true;
  std::function<void(MenuItem& sender)> on_click;

  bool separator() const { return caption == "-"; }
  void click() {
    if (on_click) on_click(*this);
  }
};

class PopupMenu {
 public:
  PopupMenu() = default;
  PopupMenu(std::initializer_list<MenuItem*> items) : items_(items) {}
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  const std::vector<MenuItem*>& items() const { return items_; }
  // The enabled item with this shortcut, if any.
  MenuItem* find_shortcut(const Shortcut& shortcut) const;
  // Shows the menu at a screen point; the chosen item runs after the menu has closed.
  void popup(HWND owner, POINT screen) const;

 private:
  std::vector<MenuItem*> items_;
};

}  // namespace calha::win32
