// The window half of the numeric edit: each message the model has a rule for is handed to it with
// the edit's own processing as its `inherited` step; the key steps get the box's text and
// selection and give back what the box then holds and which key it still takes.
#include "win32/num_edit.h"

#include "core/silent_abort.h"
#include "core/text.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

// The edit's alignment style; no ES_AUTOHSCROLL, so the text cannot grow past the box.
DWORD alignment_style(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taLeftJustify:
      return ES_LEFT;
    case TAlignment::taCenter:
      return ES_CENTER;
    case TAlignment::taRightJustify:
      break;
  }
  return ES_RIGHT;
}

// The inset of the text from the client area's edge: the edit is made with a 3-D border.
constexpr int kBorderInset = 1;

}  // namespace

TNumEdit::TNumEdit(Control& parent, Bounds bounds, std::string name, const FormatSettings& settings)
    : Edit(parent, bounds, alignment_style(TAlignment::taRightJustify)),
      NumEdit(static_cast<NumEditView&>(*this), std::move(name), settings) {}

DWORD TNumEdit::style() const { return alignment_style(Alignment()); }

void TNumEdit::select_all() {
  Edit::select_all();
  if (GetCapture() == handle()) ReleaseCapture();
}

void TNumEdit::repaint() { InvalidateRect(handle(), nullptr, TRUE); }

void TNumEdit::recreate() { recreate_with(style()); }

void TNumEdit::beep() { MessageBeep(0); }

// Once the refused leaving has run its course.
void TNumEdit::take_focus() { PostMessageW(handle(), window_class::kRefocus, 0, 0); }

void TNumEdit::entered() {
  DoEnter([this] { Edit::entered(); });
}

void TNumEdit::before_exit() {
  bool left = false;
  DoExit([&left] { left = true; });
  if (!left) throw SilentAbort();  // OnOutOfRange or the beep has told the person
}

LRESULT TNumEdit::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CHAR:
      return key_char(static_cast<char16_t>(wparam), lparam);
    case WM_KEYDOWN:
      if (on_key_down) {
        Shortcut key = Shortcut::pressed(static_cast<UINT>(wparam));
        on_key_down(*this, key);
        if (!key.key) return 0;
        wparam = key.key;
      }
      break;
    case WM_LBUTTONDOWN: {
      LRESULT result = 0;
      MouseDown([&] { result = Edit::handle_message(message, wparam, lparam); });
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {  // the raw text and the formatted value swap places
      const LRESULT result = Edit::handle_message(message, wparam, lparam);
      repaint();
      return result;
    }
    case WM_PAINT:
      if (focused()) break;
      paint_value(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_PRINTCLIENT:
      paint_value(reinterpret_cast<HDC>(wparam));
      return 0;
  }
  return Edit::handle_message(message, wparam, lparam);
}

LRESULT TNumEdit::key_char(char16_t key, LPARAM data) {
  if (on_key_press) on_key_press(*this, key);
  if (!key) return 0;
  DWORD start = 0, end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  const EditBoxState box{utf8_to_utf16(text()), static_cast<int>(start),
                         static_cast<int>(end - start)};
  const NumEditKeyOutcome out = KeyPress(key, box);
  if (out.box.text != box.text) set_text(utf16_to_utf8(out.box.text));
  if (out.box != box)
    SendMessageW(handle(), EM_SETSEL, out.box.selection_start,
                 out.box.selection_start + out.box.selection_length);
  if (out.beep) beep();
  if (!out.key) return 0;
  return Edit::handle_message(WM_CHAR, out.key, data);
}

void TNumEdit::paint_value(HDC given) {
  const std::wstring shown = widen(PaintText());
  const int length = static_cast<int>(shown.size());
  PAINTSTRUCT ps{};
  HDC dc = given ? given : BeginPaint(handle(), &ps);
  const int saved = SaveDC(dc);
  SelectObject(dc, font_handle());
  SetTextColor(dc, IsWindowEnabled(handle()) ? font().color : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, color());
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  RECT area;
  GetClientRect(handle(), &area);
  const auto edit_margins = static_cast<DWORD>(SendMessageW(handle(), EM_GETMARGINS, 0, 0));
  SIZE extent{};
  GetTextExtentPoint32W(dc, shown.c_str(), length, &extent);
  const int x = num_edit_text_x(Alignment(), area.left, area.right, extent.cx,
                                kBorderInset + LOWORD(edit_margins));
  // The whole area filled with the background first, the text clipped to it.
  ExtTextOutW(dc, x, kBorderInset, ETO_CLIPPED | ETO_OPAQUE, &area, shown.c_str(),
              static_cast<UINT>(length), nullptr);
  RestoreDC(dc, saved);
  if (!given) EndPaint(handle(), &ps);
}

}  // namespace calha::win32
