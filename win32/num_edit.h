// TNumEdit, the numeric edit box: the system's EDIT window without automatic scrolling, aligned
// as `Alignment` says, whose rules are the model's (forms/num_edit): typed characters pass its key
// steps, the focus arriving rewrites the text and selects it, leaving is refused out of range.
// Unfocused (or printed into another window) it paints the formatted value itself.
#pragma once

#include <functional>
#include <string>

#include "core/format_settings.h"
#include "forms/num_edit.h"
#include "win32/edit.h"
#include "win32/popup_menu.h"

namespace calha::win32 {

// The model's properties (Alignment, Decimals, ShowSeparator, Value, MinValue, MaxValue,
// OnOutOfRange, whose sender is this control) are the control's own; on_change, on_enter and
// on_exit are the edit's.
class TNumEdit : public Edit, private NumEditView, public NumEdit {
 public:
  // Right-aligned, 2 decimals, thousands separators, empty (value 0). `name` reads as 0.
  TNumEdit(Control& parent, Bounds bounds, std::string name,
           const FormatSettings& settings = FormatSettings::process());

  // A key going down, with the modifiers held; a key set to 0 does not reach the box.
  std::function<void(Control& sender, Shortcut& key)> on_key_down;
  // Every character before the numeric rules; set to 0 it is swallowed.
  std::function<void(Control& sender, char16_t& key)> on_key_press;

  // As Edit's; the model reads and writes the text through them too.
  std::string text() const override { return Edit::text(); }
  void set_text(const std::string& text) override { Edit::set_text(text); }
  bool focused() const override { return Edit::focused(); }
  // Also ends a selection the mouse is still dragging (a click that brought the focus): the
  // pointer moving a pixel before the button comes up would make it a caret again.
  void select_all() override;

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void entered() override;
  void before_exit() override;

 private:
  void repaint() override;
  void recreate() override;
  void beep() override;
  void take_focus() override;

  LRESULT key_char(char16_t key, LPARAM data);
  // What the unfocused control shows, on `dc` (null: the window's own painting).
  void paint_value(HDC dc);
  DWORD style() const;
};

}  // namespace calha::win32
