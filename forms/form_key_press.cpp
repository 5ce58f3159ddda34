// The key preview over a window interface instead of a real form, so the Enter behaviour is the
// same on every screen and tested without Win32; a grid's columns wrap so Enter never gets stuck.
#include "forms/form_key_press.h"

namespace calha {

void FormKeyPress(KeyPreviewWindow& window, char16_t& Key) {
  if (Key != kEnter) return;
  if (!window.active_control_is_grid()) {
    Key = 0;
    window.select_next_control();
    return;
  }
  const int count = window.grid_column_count();
  if (count == 0) return;
  const int column = window.grid_selected_column();
  window.select_grid_column(column + 1 < count ? column + 1 : 0);
}

}  // namespace calha
