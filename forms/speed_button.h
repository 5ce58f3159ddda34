// A tool-bar button as the screens' behaviour sees it: the click handler the stored layout binds
// (which a base form may wrap), and Click(), which runs the current handler with the button itself
// as the sender, whether the person pressed it, a menu item clicked it or code did.
#pragma once

#include <functional>

namespace calha {

class SpeedButton {
 public:
  using Handler = std::function<void(SpeedButton& Sender)>;

  SpeedButton() = default;
  SpeedButton(const SpeedButton&) = delete;  // handlers tell buttons apart by their address
  SpeedButton& operator=(const SpeedButton&) = delete;

  Handler OnClick;

  void Click() {
    if (OnClick) OnClick(*this);
  }
};

}  // namespace calha
