// The buttons share the height below the caption line evenly, 8 pixels in from the left.
#include "win32/radio_group.h"

#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {

// The window is created before the buttons, as they are its children; each button starts with
// empty bounds until realign() lays it out, and its on_click passes the click on as the group's
// own.
RadioGroup::RadioGroup(Control& parent, Bounds bounds, const std::string& caption,
                       const std::vector<std::string>& items)
    : Control(&parent) {
  create_window(window_class::kRadioGroup, widen(caption),
                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, bounds);
  for (const std::string& item : items) {
    buttons_.push_back(std::make_unique<RadioButton>(*this, Bounds{}, item));
    buttons_.back()->on_click = [this](Control&) {
      if (on_click) on_click(*this);
    };
  }
  realign();
}

int RadioGroup::item_index() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->checked()) return static_cast<int>(i);
  return -1;
}

void RadioGroup::set_item_index(int index) {
  const auto saved = std::move(on_click);  // only a person's choice is a click of the group
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (static_cast<int>(i) == index) buttons_[i]->set_checked(true);
  // An index outside 0..size-1 leaves every button unchecked, so -1 clears the group; within
  // range, checking one button unchecks the other buttons of this group, its siblings.
  if (index < 0 || index >= static_cast<int>(buttons_.size()))
    for (auto& b : buttons_) b->set_checked(false);
  on_click = saved;
}

void RadioGroup::realign() {
  if (buttons_.empty() || !handle()) return;
  RECT client;
  GetClientRect(handle(), &client);
  HDC dc = GetDC(handle());
  HGDIOBJ old = SelectObject(dc, font_handle());
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
  const int count = static_cast<int>(buttons_.size());
  // The caption line and 5 pixels are taken off, each button gets an equal share and half the
  // remainder goes above: client height 100, text height 15 and 3 buttons give space 80, height
  // 26, top 17, so buttons at 17, 43 and 69.
  const int space = client.bottom - metrics.tmHeight - 5;
  const int height = space / count;
  const int top = metrics.tmHeight + 1 + (space % count) / 2;
  for (int i = 0; i < count; ++i)
    buttons_[static_cast<std::size_t>(i)]->set_bounds(
        {8, top + i * height, client.right - 10, height});
}

void RadioGroup::paint(HDC dc, const RECT& client) {
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  RECT frame{client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::wstring caption = widen(window_text(handle()));
  if (caption.empty()) return;
  RECT text{8, 0, 0, 0};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CALCRECT | DT_SINGLELINE);
  // The caption's box, one pixel wider on each side, is filled with the group's colour so the
  // etched line does not run through the text.
  RECT behind{text.left - 1, text.top, text.right + 1, text.bottom};
  HBRUSH background = CreateSolidBrush(color());
  FillRect(dc, &behind, background);
  DeleteObject(background);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
}

}  // namespace calha::win32
