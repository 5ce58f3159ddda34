// The base form's key preview (FormKeyPress): Enter moves on as Tab does, so that a person fills a
// screen from the keyboard without reaching for the mouse; in a data grid it moves the selected
// column instead, wrapping to the first, and the grid still gets the key.
#pragma once

namespace calha {

// What the key preview needs of the window.
class KeyPreviewWindow {
 public:
  virtual ~KeyPreviewWindow() = default;
  virtual bool active_control_is_grid() const = 0;
  // The visible columns of the active grid and the selected one, counting from 0.
  virtual int grid_column_count() const = 0;
  virtual int grid_selected_column() const = 0;
  virtual void select_grid_column(int column) = 0;
  // Moves the focus to the next control in tab order, as the Tab key does.
  virtual void select_next_control() = 0;
};

inline constexpr char16_t kEnter = 13;

// Runs for every character typed anywhere in the window, before the focused control sees it;
// a Key set to 0 is swallowed.
void FormKeyPress(KeyPreviewWindow& window, char16_t& Key);

}  // namespace calha
