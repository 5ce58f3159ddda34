// The system's COMBOBOX in drop-down-list style, made as high as the box plus its dropped list
// (the system takes the window's height for both); items cross as UTF-8 and are widened at the
// calls, so the screens never see UTF-16.
#include "win32/combo_box.h"

#include "win32/wide.h"

namespace calha::win32 {
namespace {
constexpr int kListHeight = 200;  // the dropped list; the window is the box plus the list
}

ComboBox::ComboBox(Control& parent, Bounds bounds) : Control(&parent) {
  set_color(GetSysColor(COLOR_WINDOW));
  set_tab_stop(true);
  create_window(L"COMBOBOX", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                {bounds.left, bounds.top, bounds.width, bounds.height + kListHeight});
}

void ComboBox::set_items(const std::vector<std::string>& items) {
  SendMessageW(handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items)
    SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
}

std::vector<std::string> ComboBox::items() const {
  std::vector<std::string> out;
  const auto count = SendMessageW(handle(), CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(handle(), CB_GETLBTEXTLEN, i, 0)) + 1,
                      L'\0');
    item.resize(static_cast<std::size_t>(
        SendMessageW(handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    out.push_back(narrow(item));
  }
  return out;
}

int ComboBox::item_index() const {
  return static_cast<int>(SendMessageW(handle(), CB_GETCURSEL, 0, 0));
}

void ComboBox::set_item_index(int index) { SendMessageW(handle(), CB_SETCURSEL, index, 0); }

std::string ComboBox::text() const {
  const int index = item_index();
  return index < 0 ? std::string() : items().at(static_cast<std::size_t>(index));
}

void ComboBox::on_command(WORD code) {
  if (code == CBN_SELCHANGE && on_change) on_change(*this);
  if (code == CBN_CLOSEUP && on_close_up) on_close_up(*this);
}

}  // namespace calha::win32
