/*
 * Edits a whole number centred in the box: unfocused it shows the display format, and focused it
 * shows the editing format, all selected. Every key going down is reported to OnKeyDown, while
 * Enter's character never reaches the edit.
 */
#include "win32/page_box.h"

#include "forms/num_edit_text.h"

namespace calha::win32 {

PageBox::PageBox(Control& parent, Bounds bounds, const FormatSettings& settings)
    : Edit(parent, bounds, ES_CENTER | ES_AUTOHSCROLL), settings_(settings) {
  SetValue(1);
}

double PageBox::Value() const { return TextToValue(text(), "NumEdit1", settings_); }

void PageBox::SetValue(double value) {
  set_text(focused() ? editing_format(value, 0, settings_) : display_format(value, 0, settings_));
  if (focused()) select_all();
}

LRESULT PageBox::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFOCUS: {
      // Read before the edit takes the focus, while the box still holds the display format, which
      // is then rewritten for editing.
      const double value = Value();
      const LRESULT result = Edit::handle_message(message, wparam, lparam);
      set_text(editing_format(value, 0, settings_));
      select_all();
      return result;
    }
    case WM_KEYDOWN:
      if (OnKeyDown) OnKeyDown(static_cast<UINT>(wparam));
      break;
    case WM_CHAR:
      // Without this the edit would act on Enter's character itself.
      if (wparam == VK_RETURN) return 0;  // Enter went to OnKeyDown; the box takes nothing
      break;
  }
  return Edit::handle_message(message, wparam, lparam);
}

}  // namespace calha::win32
