// A window of our own class, painted by us, that tracks the mouse for its hover and pressed looks
// and leaves the focus alone on a click (it answers MA_ACTIVATE); the glyph is a drawing function,
// so the buttons' pictures come from code and not from resource files.
#include "win32/speed_button_window.h"

#include <windowsx.h>

#include "win32/label.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {

SpeedButtonWindow::SpeedButtonWindow(Control& parent, Bounds bounds, const std::string& caption)
    : Control(&parent) {
  // The caption is kept only as the window's text, and caption() reads it back from there.
  create_window(window_class::kSpeedButton, widen(caption), WS_CHILD | WS_CLIPSIBLINGS, 0, bounds);
}

std::string SpeedButtonWindow::caption() const { return window_text(handle()); }

void SpeedButtonWindow::set_caption(const std::string& caption) {
  SetWindowTextW(handle(), widen(caption).c_str());
  // The background is erased because paint draws only the edge, the glyph and the text on top of
  // it.
  InvalidateRect(handle(), nullptr, TRUE);
}

void SpeedButtonWindow::set_glyph(Glyph glyph, SIZE size) {
  glyph_ = std::move(glyph);
  glyph_size_ = size;
  InvalidateRect(handle(), nullptr, TRUE);
}

void SpeedButtonWindow::click() {
  if (on_click) on_click(*this);
}

wchar_t SpeedButtonWindow::mnemonic() const { return caption_mnemonic(caption()); }

void SpeedButtonWindow::activate_mnemonic() { click(); }

bool SpeedButtonWindow::mouse_inside(LPARAM lparam) const {
  RECT client;
  GetClientRect(handle(), &client);
  // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a captured pointer to the left of or above the
  // button gives negative values, which fall outside the client rectangle.
  const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  return PtInRect(&client, at) != 0;
}

LRESULT SpeedButtonWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  const auto redraw = [&] { InvalidateRect(handle(), nullptr, FALSE); };
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;  // activates the form, leaves the focus alone
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A disabled button ignores the press, so pressed_ stays false and the matching button-up is
      // ignored too.
      if (!enabled()) return 0;
      // Capture sends the button-up here even when the mouse is released outside, so pressed_ is
      // always cleared.
      SetCapture(handle());
      pressed_ = down_look_ = true;
      redraw();
      return 0;
    case WM_MOUSEMOVE: {
      // TME_LEAVE asks for a single WM_MOUSELEAVE, and hot_ makes sure it is asked for only once
      // per visit.
      if (!hot_) {
        hot_ = true;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = handle();
        TrackMouseEvent(&track);
        redraw();
      }
      // While the button is held, dragging out makes the face flat and coming back in makes it
      // sunken again.
      if (pressed_ && down_look_ != mouse_inside(lparam)) {
        down_look_ = !down_look_;
        redraw();
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      hot_ = false;
      redraw();
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      pressed_ = down_look_ = false;
      // ReleaseCapture raises WM_CAPTURECHANGED, and since pressed_ is already false that case
      // does nothing.
      ReleaseCapture();
      redraw();
      if (mouse_inside(lparam)) click();  // last: the handler may close the form
      return 0;
    }
    case WM_CAPTURECHANGED:
      // If another window takes the capture, the press is dropped without a click.
      if (pressed_) {
        pressed_ = down_look_ = false;
        redraw();
      }
      return 0;
  }
  return Control::handle_message(message, wparam, lparam);
}

void SpeedButtonWindow::paint(HDC dc, const RECT& client) {
  RECT face = client;
  if (down_look_)
    DrawEdge(dc, &face, BDR_SUNKENOUTER, BF_RECT);
  else if (hot_ && enabled())
    DrawEdge(dc, &face, BDR_RAISEDINNER, BF_RECT);
  // A sunken face moves the glyph and caption 1 pixel right and down.
  const int shift = down_look_ ? 1 : 0;

  const std::wstring text = widen(caption());
  RECT text_box{0, 0, 0, 0};
  if (!text.empty())
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_box,
              DT_CALCRECT | DT_SINGLELINE);
  const int spacing = glyph_ && !text.empty() ? 2 : 0;
  // For the origin button's 16 x 16 glyph with no caption: the spacing is 0, the text height is 0
  // and the height is 16. On a 23 x 21 face this gives top = (21 - 16) / 2 = 2 and left = (23 -
  // 16) / 2 = 3.
  const int height = (glyph_ ? glyph_size_.cy : 0) + spacing + text_box.bottom;
  int top = (client.bottom - height) / 2 + shift;
  if (glyph_) {
    const int left = (client.right - glyph_size_.cx) / 2 + shift;
    const RECT box{left, top, left + glyph_size_.cx, top + glyph_size_.cy};
    glyph_(dc, box, enabled());
    top += glyph_size_.cy + spacing;
  }
  if (text.empty()) return;
  // The line spans the whole width so that DT_CENTER centres the caption.
  RECT line{client.left + shift, top, client.right + shift, top + text_box.bottom};
  const UINT format = DT_CENTER | DT_SINGLELINE;
  if (enabled()) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, format);
    return;
  }
  // For the disabled look, a highlight copy is drawn 1 pixel down and right, then a shadow copy at
  // the true place over it, which gives the embossed text.
  OffsetRect(&line, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, format);
  OffsetRect(&line, -1, -1);
  SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, format);
}

}  // namespace calha::win32
