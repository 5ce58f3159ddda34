// A text box: the system's single-line or multi-line edit control (a multi-line one with a
// vertical scroll bar, one line per Enter when no key preview takes that key first).
#pragma once

#include <string>
#include <vector>

#include "win32/control.h"

namespace calha::win32 {

class Edit : public Control {
 public:
  enum class Lines { Single, Multi };

  Edit(Control& parent, Bounds bounds, Lines lines = Lines::Single);

  std::string text() const;
  void set_text(const std::string& text);
  // A multi-line box's lines, as a person sees them.
  std::vector<std::string> lines() const;
  void add_line(const std::string& line);
  void select_all();

  Event on_change;

 protected:
  // Builds the window of a kind of edit (date editor); `style` adds to the edit's own.
  Edit(Control& parent, Bounds bounds, DWORD style);
  // Makes the window again with another such style (one the edit reads only when it is made),
  // keeping text, selection and focus.
  void recreate_with(DWORD style);
  void on_command(WORD code) override;
};

}  // namespace calha::win32
