// A drop-down list: the system's combo box with a fixed list and no typing; item_index() is the
// chosen item (-1: none), text() its text.
#pragma once

#include <string>
#include <vector>

#include "win32/control.h"

namespace calha::win32 {

class ComboBox : public Control {
 public:
  ComboBox(Control& parent, Bounds bounds);

  void set_items(const std::vector<std::string>& items);
  std::vector<std::string> items() const;
  int item_index() const;
  void set_item_index(int index);  // runs no event, as in the stored layouts
  std::string text() const;

  Event on_change;    // a person chose another item
  Event on_close_up;  // the list closed

 protected:
  void on_command(WORD code) override;
};

}  // namespace calha::win32
