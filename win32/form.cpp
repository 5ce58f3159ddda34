// The form's own bookkeeping of focus (who is active, who must leave or be entered) around the
// system's focus messages, so a control's check on leaving can refuse and pull the focus back;
// the first showing places the window once, and a modal close only sets the modal result.
#include "win32/form.h"

#include <algorithm>

#include "win32/control_host.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {

Form::Form() : Control(nullptr) {
  visible_ = false;
  create_window(window_class::kForm, L"", style(), WS_EX_CONTROLPARENT, {0, 0, 320, 240});
}

Form::~Form() = default;

// Only a form is made without a parent, so every top-level control is one.
Form& Form::of(Control& control) { return static_cast<Form&>(control.top_level()); }

DWORD Form::style() const {
  return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
         (minimize_box_ ? WS_MINIMIZEBOX : 0) | (maximize_box_ ? WS_MAXIMIZEBOX : 0);
}

std::string Form::caption() const { return window_text(handle()); }

void Form::set_caption(const std::string& caption) {
  SetWindowTextW(handle(), widen(caption).c_str());
}

void Form::set_client_size(int width, int height) {
  client_size_ = {width, height};
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, style(), FALSE, WS_EX_CONTROLPARENT);
  const Bounds now = bounds();
  set_bounds({now.left, now.top, frame.right - frame.left, frame.bottom - frame.top});
}

SIZE Form::client_size() const {
  RECT client;
  GetClientRect(handle(), &client);
  return {client.right, client.bottom};
}

void Form::set_border_icons(bool minimize, bool maximize) {
  minimize_box_ = minimize;
  maximize_box_ = maximize;
  SetWindowLongPtrW(handle(), GWL_STYLE, static_cast<LONG_PTR>(style()));
  if (client_size_.cx) set_client_size(client_size_.cx, client_size_.cy);
  SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Form::set_icon(HICON icon) {
  SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Form::place_first_time() {
  const Bounds now = bounds();
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  POINT at{(screen_width - now.width) / 2, (screen_height - now.height) / 2};
  if (designed_position && designed_position->x + now.width <= screen_width &&
      designed_position->y + now.height <= screen_height)
    at = *designed_position;
  set_bounds({at.x, at.y, now.width, now.height});
  placed_ = true;
}

void Form::show() {
  if (on_show) on_show();
  if (!placed_) place_first_time();
  visible_ = true;
  ShowWindow(handle(), maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
  SetForegroundWindow(handle());
}

void Form::hide() {
  visible_ = false;
  ShowWindow(handle(), SW_HIDE);
}

int Form::show_modal() { return ControlHost::installed()->run_modal(*this); }

void Form::close() {
  if (modal_) {
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return;
  }
  hide();
  if (free_on_close) release();
}

void Form::release() { ControlHost::installed()->release_form(*this); }

void Form::control_focused(Control& control) {
  // A leaving the active control refused: the focus is on its way back, and nobody enters.
  if (active_control_ && active_control_->refocus_pending_) return;
  if (&control == this) {
    active_control_ = nullptr;
    return;
  }
  if (active_control_ == &control) return;  // back from another window: no new entering
  // The focus came from another window straight to another control: the last one leaves now,
  // unless its check refuses.
  if (active_control_ && !active_control_->focus_left()) return;
  active_control_ = &control;
  control.exit_pending_ = true;
  control.entered();
}

void Form::control_destroyed(Control& control) {
  if (active_control_ == &control) active_control_ = nullptr;
  if (focus_on_show_ == &control) focus_on_show_ = nullptr;
}

void Form::set_active_control(Control* control) {
  if (control) {
    if (IsWindowVisible(handle()))
      control->set_focus();
    else
      focus_on_show_ = control;
    return;
  }
  Control* current = active_control_;
  if (!current) return;
  current->run_exit();  // a failure here leaves the focus where it is
  active_control_ = nullptr;
  SetFocus(handle());
}

std::vector<Control*> Form::tab_sequence() {
  std::vector<Control*> sequence;
  const std::function<void(Control&)> visit = [&](Control& parent) {
    for (Control* child : parent.children_in_tab_order()) {
      if (!child->visible() || !child->enabled()) continue;
      if (child->can_focus()) sequence.push_back(child);
      visit(*child);
    }
  };
  visit(*this);
  return sequence;
}

void Form::select_next_control(bool backwards) {
  const std::vector<Control*> sequence = tab_sequence();
  if (sequence.empty()) return;
  const auto current = std::ranges::find(sequence, active_control_);
  const auto count = static_cast<std::ptrdiff_t>(sequence.size());
  std::ptrdiff_t next = backwards ? count - 1 : 0;
  if (current != sequence.end()) {
    const std::ptrdiff_t at = current - sequence.begin();
    next = (at + (backwards ? count - 1 : 1)) % count;
  }
  sequence[static_cast<std::size_t>(next)]->set_focus();
}

void Form::focus_first_control() {
  const std::vector<Control*> sequence = tab_sequence();
  if (sequence.empty())
    SetFocus(handle());
  else
    sequence.front()->set_focus();
}

void Form::tab_pressed(bool backwards) { select_next_control(backwards); }

void Form::preview_char(Control& target, WPARAM character, LPARAM data) {
  char16_t key = static_cast<char16_t>(character);
  if (on_key_press) on_key_press(key);
  if (key != 0) target.dispatch(WM_CHAR, key, data);
}

LRESULT Form::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) {
        Control* target = focus_on_show_ ? focus_on_show_ : active_control_;
        focus_on_show_ = nullptr;
        if (target && target->can_focus())
          target->set_focus();
        else
          focus_first_control();
        return 0;
      }
      break;
  }
  return Control::handle_message(message, wparam, lparam);
}

}  // namespace calha::win32
