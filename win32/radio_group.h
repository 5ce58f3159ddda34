// A radio group: a framed box with a caption and one radio button per item, laid out in one
// column over the box's height; item_index() is the chosen item (-1: none).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32/control.h"
#include "win32/radio_button.h"

namespace calha::win32 {

class RadioGroup : public Control {
 public:
  RadioGroup(Control& parent, Bounds bounds, const std::string& caption,
             const std::vector<std::string>& items);

  int item_index() const;
  void set_item_index(int index);
  RadioButton& button(std::size_t index) { return *buttons_.at(index); }

  // A person chose another item.
  Event on_click;

 protected:
  void paint(HDC dc, const RECT& client) override;
  void realign() override;

 private:
  std::vector<std::unique_ptr<RadioButton>> buttons_;
};

}  // namespace calha::win32
