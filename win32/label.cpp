// A window of our own class that draws its caption with DrawText on the parent's colour; an
// auto-sized label measures its text with its own font whenever its look changes, and one
// aligned to a right edge keeps that edge as its text changes width.
#include "win32/label.h"

#include <cwctype>

#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {

wchar_t caption_mnemonic(const std::string& caption) {
  const std::wstring text = widen(caption);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(text[i + 1]));
    ++i;
  }
  return 0;
}

Label::Label(Control& parent, Bounds bounds, const std::string& caption)
    : Control(&parent), auto_size_(bounds.width == 0 && bounds.height == 0) {
  create_window(window_class::kLabel, widen(caption), WS_CHILD | WS_CLIPSIBLINGS, 0, bounds);
  fit_to_text();
}

std::string Label::caption() const { return window_text(handle()); }

void Label::set_caption(const std::string& caption) {
  SetWindowTextW(handle(), widen(caption).c_str());
  fit_to_text();
  InvalidateRect(handle(), nullptr, TRUE);
}

void Label::align_right(int right) {
  right_ = right;
  fit_to_text();
  InvalidateRect(handle(), nullptr, TRUE);
}

void Label::look_changed() {
  fit_to_text();
  Control::look_changed();
}

void Label::fit_to_text() {
  if (!auto_size_ || !handle()) return;
  HDC dc = GetDC(handle());
  HGDIOBJ old = SelectObject(dc, font_handle());
  const std::wstring text = widen(caption());
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
  const Bounds b = bounds();
  set_bounds({right_ ? *right_ - r.right : b.left, b.top, r.right, r.bottom});
}

void Label::paint(HDC dc, const RECT& client) {
  const std::wstring text = widen(caption());
  RECT r = client;
  if (!enabled()) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_SINGLELINE | (right_ ? DT_RIGHT : DT_LEFT));
}

}  // namespace calha::win32
