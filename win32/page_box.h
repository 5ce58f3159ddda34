// The preview's go-to-page box until the numeric edit control (TNumEdit) takes its place: a
// centred edit of one whole number, its value read from its text as the numeric edit reads it,
// set with thousands separators while unfocused and bare while being typed in (what was typed
// stays as typed when the focus leaves), its whole text selected on arrival, and its key-down
// events.
#pragma once

#include <functional>

#include "core/format_settings.h"
#include "win32/edit.h"

namespace calha::win32 {

class PageBox : public Edit {
 public:
  PageBox(Control& parent, Bounds bounds,
          const FormatSettings& settings = FormatSettings::process());

  double Value() const;
  void SetValue(double value);

  // A key went down in the box (before the box takes it): the virtual key.
  std::function<void(UINT key)> OnKeyDown;

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  const FormatSettings& settings_;
};

}  // namespace calha::win32
