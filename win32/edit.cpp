// The system's EDIT control with the client edge, single-line or multi-line by its style; a style
// change recreates the window with its text and selection kept, and lines() splits the text at
// CR LF as the control stores it.
#include "win32/edit.h"

#include "win32/wide.h"

namespace calha::win32 {
namespace {
constexpr DWORD kStyle = WS_CHILD | WS_CLIPSIBLINGS;
constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;
}  // namespace

Edit::Edit(Control& parent, Bounds bounds, Lines lines)
    : Edit(parent, bounds,
           lines == Lines::Multi ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL
                                 : ES_AUTOHSCROLL) {}

Edit::Edit(Control& parent, Bounds bounds, DWORD style) : Control(&parent) {
  set_color(GetSysColor(COLOR_WINDOW));
  set_tab_stop(true);
  create_window(L"EDIT", L"", kStyle | style, kExStyle, bounds);
}

void Edit::recreate_with(DWORD style) {
  DWORD start = 0, end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  recreate_window(L"EDIT", widen(text()), kStyle | style, kExStyle);
  SendMessageW(handle(), EM_SETSEL, start, end);
}

std::string Edit::text() const { return window_text(handle()); }

void Edit::set_text(const std::string& text) { SetWindowTextW(handle(), widen(text).c_str()); }

std::vector<std::string> Edit::lines() const {
  std::vector<std::string> out;
  const std::string all = text();
  std::size_t start = 0;
  while (start <= all.size()) {
    const std::size_t end = all.find("\r\n", start);
    if (end == std::string::npos) {
      if (start < all.size()) out.push_back(all.substr(start));
      break;
    }
    out.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

void Edit::add_line(const std::string& line) {
  std::string all = text();
  if (!all.empty() && !all.ends_with("\r\n")) all += "\r\n";
  set_text(all + line);
}

void Edit::select_all() { SendMessageW(handle(), EM_SETSEL, 0, -1); }

void Edit::on_command(WORD code) {
  if (code == EN_CHANGE && on_change) on_change(*this);
}

}  // namespace calha::win32
