// One window procedure serves every control: it finds the object through a window property whose
// name carries the library's module address (two copies of the library in one host never read
// each other's objects), turns a failure into the application's message box, and does the work
// every control shares (hourglass, focus events, reflected notifications, colours, context menu,
// alignment, buffered painting) before the control's own handling.
#include "win32/control.h"

#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>

#include "win32/control_host.h"
#include "win32/library_module.h"
#include "win32/popup_menu.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

// Built once for the module's address and kept in a static, so the pointer handed out stays valid
// for the life of the process; a second copy of the library, loaded at another address, gets a
// different name.
const wchar_t* property_name() {
  static const std::wstring name =
      L"CalhaControl@" + std::to_wstring(reinterpret_cast<std::uintptr_t>(library_module()));
  return name.c_str();
}

// Compares by content against window_class::kControls, so a system class such as L"EDIT" answers
// false and its window is then subclassed in create_window.
bool own_window_class(const wchar_t* class_name) {
  return std::ranges::any_of(window_class::kControls,
                             [&](const wchar_t* c) { return std::wstring_view(c) == class_name; });
}

}  // namespace

// A new child's tab order is the count of siblings before it, so the third child gets 2; if that
// equals an order already taken, the stable sort in children_in_tab_order keeps creation order for
// the tie.
Control::Control(Control* parent) : parent_(parent) {
  if (parent_) {
    tab_order_ = static_cast<int>(parent_->children_.size());
    parent_->children_.push_back(this);
  }
}

// The window goes first, with every message of its subtree silenced so no focus event runs; then
// the form drops whatever it holds of this control, and only then does the parent's list lose it.
Control::~Control() {
  destroy_handle();
  if (parent_) {
    top_level().control_destroyed(*this);
    std::erase(parent_->children_, this);
  }
  if (brush_) DeleteObject(brush_);
}

// Any window without the property, including one of ours after WM_NCDESTROY has detached it,
// answers null.
Control* Control::from_handle(HWND window) {
  return window ? static_cast<Control*>(GetPropW(window, property_name())) : nullptr;
}

// Throws unless a ControlHost is installed; a control without a parent is owned by the host's
// hidden window.
void Control::create_window(const wchar_t* class_name, const std::wstring& text, DWORD style,
                            DWORD ex_style, Bounds bounds) {
  ControlHost* host = ControlHost::installed();
  if (!host) throw std::logic_error("o objeto de aplicação da biblioteca não existe");
  own_class_ = own_window_class(class_name);
  bounds_ = bounds;
  HWND parent_window = parent_ ? parent_->handle_ : host->Handle();
  // WS_EX_NOPARENTNOTIFY keeps the child's creation and destruction from sending WM_PARENTNOTIFY
  // to its parent.
  if (parent_) ex_style |= WS_EX_NOPARENTNOTIFY;
  if (visible_ && parent_) style |= WS_VISIBLE;
  HWND window = CreateWindowExW(ex_style, class_name, text.c_str(), style, bounds.left, bounds.top,
                                bounds.width, bounds.height, parent_window, nullptr, host->module(),
                                own_class_ ? this : nullptr);
  if (!window) throw std::runtime_error("não foi possível criar uma janela da biblioteca");
  if (!own_class_) {
    attach(window);
    // SetWindowLongPtrW answers the previous procedure, kept so default_message can still hand
    // messages to the system control.
    system_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&window_proc)));
  }
  apply_font();
  if (!enabled_) EnableWindow(window, FALSE);
  if (parent_ && align_ != Align::None) parent_->realign();
}

void Control::recreate_window(const wchar_t* class_name, const std::wstring& text, DWORD style,
                              DWORD ex_style) {
  const bool had_focus = focused();
  destroying_ = true;                // the focus leaving with the old window is no leaving
  if (had_focus) SetFocus(nullptr);  // else it would go to the parent, a new entering on return
  ControlHost* host = ControlHost::installed();
  if (!hint_.empty() && host) host->remove_hint(*this);
  DestroyWindow(handle_);  // detaches at WM_NCDESTROY
  destroying_ = false;
  system_proc_ = nullptr;
  create_window(class_name, text, style, ex_style, bounds_);
  // The tooltip was tied to the destroyed window, so the hint is set again on the new one.
  if (!hint_.empty()) host->set_hint(*this, hint_);
  if (had_focus) SetFocus(handle_);  // the form's active control already: no entering
}

// The property is what from_handle reads to get back from the window to this object.
void Control::attach(HWND window) {
  handle_ = window;
  SetPropW(window, property_name(), this);
}

// After this, window_proc finds no object and passes messages to DefWindowProcW, and the
// destructor's destroy_handle returns at once.
void Control::detach() {
  RemovePropW(handle_, property_name());
  handle_ = nullptr;
}

void Control::destroy_handle() {
  if (!handle_) return;
  ControlHost* host = ControlHost::installed();
  // A std::function so the lambda can call itself; it marks the whole subtree before
  // DestroyWindow, so dispatch gives every child's messages default handling only.
  const std::function<void(Control&)> silence = [&](Control& c) {
    c.destroying_ = true;
    if (!c.hint_.empty() && host) host->remove_hint(c);
    for (Control* child : c.children_) silence(*child);
  };
  silence(*this);
  DestroyWindow(handle_);  // children go with it; each detaches at WM_NCDESTROY
}

bool Control::silent() const { return destroying_; }

LRESULT CALLBACK Control::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_NCCREATE is the first message our own class gets; lpCreateParams is null for system
  // classes, which are attached in create_window instead.
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    if (created) created->attach(window);
  }
  Control* self = from_handle(window);
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  // The last message a window gets: the default handling runs first, then the object lets go of
  // the handle.
  if (message == WM_NCDESTROY) {
    const LRESULT result = self->default_message(message, wparam, lparam);
    self->detach();
    return result;
  }
  try {
    return self->dispatch(message, wparam, lparam);
  } catch (...) {
    if (ControlHost* host = ControlHost::installed()) host->HandleException();
    return 0;
  }
}

LRESULT Control::dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  if (silent()) return default_message(message, wparam, lparam);
  switch (message) {
    case WM_SETCURSOR:
      // While any HourglassCursor lives, every library window shows the wait cursor; TRUE stops
      // the system from setting its own.
      if (ControlHost* host = ControlHost::installed(); host && host->busy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_SETFOCUS: {
      const LRESULT result = handle_message(message, wparam, lparam);
      // The form is told after the control's own handling, so its enter work sees the control
      // already focused.
      top_level().control_focused(*this);
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = handle_message(message, wparam, lparam);
      // Leaving means going to another control of the form (or the form itself); a message box
      // or another window taking the focus for a while is no leaving.
      const HWND next = reinterpret_cast<HWND>(wparam);
      if (next && GetAncestor(next, GA_ROOT) == top_level().handle()) focus_left();
      return result;
    }
    case window_class::kRefocus:
      // Cleared before set_focus, so once the focus is back the next leaving is checked again.
      refocus_pending_ = false;
      set_focus();
      break;  // the control may do more
    case WM_COMMAND:
      // A system child's notification: lparam is its window, HIWORD(wparam) the code; menu
      // commands carry no window and fall through.
      if (Control* child = from_handle(reinterpret_cast<HWND>(lparam));
          child && child->parent_ == this) {
        child->on_command(HIWORD(wparam));
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (Control* child = from_handle(reinterpret_cast<HWND>(lparam)))
        return reinterpret_cast<LRESULT>(child->control_color(reinterpret_cast<HDC>(wparam)));
      break;
    case WM_CONTEXTMENU:
      if (popup_menu_) {
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // Screen point (-1,-1) means the keyboard opened the menu; a 200×20 control then gets
        // (50,10) in its client area, turned into screen coordinates.
        if (at.x == -1 && at.y == -1) {  // from the keyboard: under the control's top left
          at = {bounds_.width / 4, bounds_.height / 2};
          ClientToScreen(handle_, &at);
        }
        popup_menu_->popup(handle_, at);
        return 0;
      }
      break;
    case WM_SIZE: {
      const LRESULT result = handle_message(message, wparam, lparam);
      // Aligned children are laid out again in the new client area.
      realign();
      return result;
    }
    case WM_ERASEBKGND:
      if (own_class_) return 1;  // painted whole in WM_PAINT
      break;
    case WM_PAINT:
      if (own_class_) {
        paint_buffered();
        return 0;
      }
      break;
    case WM_PRINTCLIENT:  // drawn straight onto the caller's device context (a metafile, say)
      if (own_class_) {
        RECT client;
        GetClientRect(handle_, &client);
        paint_whole(reinterpret_cast<HDC>(wparam), client);
        return 0;
      }
      break;
    // These private messages carry the keyboard work to the control or its form; each answers 0
    // and none reaches handle_message.
    case window_class::kShortcutKey:
      run_shortcut(static_cast<UINT>(wparam));
      return 0;
    case window_class::kTabKey:
      top_level().tab_pressed(wparam != 0);
      return 0;
    case window_class::kPreviewChar:
      top_level().preview_char(*this, wparam, lparam);
      return 0;
    case window_class::kMnemonic:
      // The search starts at the form, so Alt with a letter reaches any showing control of it.
      if (Control* control = top_level().find_mnemonic(static_cast<wchar_t>(wparam)))
        control->activate_mnemonic();
      return 0;
  }
  return handle_message(message, wparam, lparam);
}

LRESULT Control::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  // Computed for every message but meaningful only for the mouse ones.
  const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  bool handled = false;
  switch (message) {
    case WM_GETDLGCODE:
      // A nonzero code replaces the system's answer; 0 leaves it to the system control.
      if (const UINT code = dialog_code()) return code;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focus_changed();
      break;
    case WM_SIZE:
      resized();
      break;
    case WM_KEYDOWN:
      handled = key_down(static_cast<UINT>(wparam));
      break;
    case WM_CHAR:
      handled = character(wparam);
      break;
    case WM_MOUSEWHEEL:
      // Whole notches: a delta of 240 gives 2, -120 gives -1, and a partial 60 gives 0.
      handled = mouse_wheel(GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA);
      break;
    case WM_VSCROLL:
      handled = scroll(SB_VERT, LOWORD(wparam));
      break;
    case WM_HSCROLL:
      handled = scroll(SB_HORZ, LOWORD(wparam));
      break;
    case WM_SETCURSOR:
      // Only over the client area, and only when the handler set a cursor; elsewhere the system
      // sets it.
      if (LOWORD(lparam) == HTCLIENT && client_cursor()) return TRUE;
      break;
    case WM_LBUTTONDOWN:
      handled = mouse_down(at);
      break;
    case WM_LBUTTONUP:
      handled = mouse_up(at);
      break;
    case WM_LBUTTONDBLCLK:
      handled = double_click(at);
      break;
    case WM_MOUSEMOVE:
      handled = mouse_move(at);
      break;
    case WM_MOUSELEAVE:
      handled = mouse_leave();
      break;
    case WM_CAPTURECHANGED:
      handled = capture_lost();
      break;
  }
  // A handler answering true skips the system's handling entirely.
  return handled ? 0 : default_message(message, wparam, lparam);
}

LRESULT Control::default_message(UINT message, WPARAM wparam, LPARAM lparam) {
  // Subclassed system controls go back to their own procedure; our own classes to DefWindowProcW.
  return system_proc_ ? CallWindowProcW(system_proc_, handle_, message, wparam, lparam)
                      : DefWindowProcW(handle_, message, wparam, lparam);
}

void Control::paint_buffered() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle_, &ps);
  RECT client;
  GetClientRect(handle_, &client);
  HDC buffer = CreateCompatibleDC(dc);
  // Compatible with the window's context, not the memory one, whose default bitmap is one-pixel
  // monochrome; each side is at least one pixel.
  HBITMAP bitmap =
      CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
  HGDIOBJ old_bitmap = SelectObject(buffer, bitmap);
  paint_whole(buffer, client);
  // The whole client area is drawn into the buffer, but only the invalid rectangle is copied, so
  // the screen is written once and does not flicker.
  BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, buffer, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  // The old bitmap goes back before the buffer's bitmap is deleted, as GDI cannot delete a
  // selected bitmap.
  SelectObject(buffer, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(buffer);
  EndPaint(handle_, &ps);
}

void Control::paint_whole(HDC dc, const RECT& client) {
  HBRUSH background = CreateSolidBrush(color());
  FillRect(dc, &client, background);
  DeleteObject(background);
  HGDIOBJ old_font = SelectObject(dc, font_handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, font().color);
  paint(dc, client);
  SelectObject(dc, old_font);
}

Control& Control::top_level() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  return *c;
}

Control* Control::find_mnemonic(wchar_t character) {
  // mnemonic() answers lower case, so the wanted character is lowered; the recursion passes the
  // original and lowers it again.
  const wchar_t wanted = static_cast<wchar_t>(std::towlower(character));
  for (Control* child : children_in_tab_order()) {
    // A control that is not showing hides its whole subtree, since none of its descendants is
    // showing either.
    if (!child->showing()) continue;
    if (child->mnemonic() == wanted) return child;
    if (Control* found = child->find_mnemonic(character)) return found;
  }
  return nullptr;
}

bool Control::has_shortcut(UINT key) const {
  const Shortcut pressed = Shortcut::pressed(key);
  for (const Control* c = this; c; c = c->parent_)
    if (c->popup_menu_ && c->popup_menu_->find_shortcut(pressed)) return true;
  return false;
}

void Control::run_shortcut(UINT key) {
  const Shortcut pressed = Shortcut::pressed(key);
  for (Control* c = this; c; c = c->parent_) {
    // A menu without that shortcut does not stop the search; the first item found is clicked and
    // the walk ends.
    if (!c->popup_menu_) continue;
    if (MenuItem* item = c->popup_menu_->find_shortcut(pressed)) {
      item->click();
      return;
    }
  }
}

std::vector<Control*> Control::children_in_tab_order() const {
  std::vector<Control*> ordered = children_;
  // Stable, so siblings with equal orders keep their creation order.
  std::ranges::stable_sort(ordered, {}, &Control::tab_order_);
  return ordered;
}

void Control::set_tab_order(int order) {
  if (!parent_) return;
  // Renumbers all siblings 0..n-1: with A0 B1 C2, C.set_tab_order(0) gives C0 A1 B2; an order of 9
  // among three is clamped to the last place.
  std::vector<Control*> siblings = parent_->children_in_tab_order();
  std::erase(siblings, this);
  order = std::clamp(order, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + order, this);
  for (std::size_t i = 0; i < siblings.size(); ++i) siblings[i]->tab_order_ = static_cast<int>(i);
}

void Control::set_bounds(Bounds bounds) {
  bounds_ = bounds;
  // Stored also without a window, for create_window; a size change through SetWindowPos sends
  // WM_SIZE, which realigns this control's own children.
  if (handle_)
    SetWindowPos(handle_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::set_align(Align align) {
  align_ = align;
  if (parent_ && handle_) parent_->realign();
}

void Control::realign() {
  if (!handle_) return;
  RECT area;
  GetClientRect(handle_, &area);
  // Negative sizes are clamped to 0 when the remaining area is too small.
  const auto place = [](Control& c, int left, int top, int width, int height) {
    c.set_bounds({left, top, std::max(width, 0), std::max(height, 0)});
  };
  // Top, then bottom, then left, then the rest; hidden children take no room. In 400×300 with a
  // 30-high top bar, a 20-high bottom bar and a 100-wide left panel, a Client control gets
  // (100,30,300,250); every Client control gets that same rectangle.
  for (Control* c : children_) {
    if (c->align_ != Align::Top || !c->visible_) continue;
    place(*c, area.left, area.top, area.right - area.left, c->bounds_.height);
    area.top += c->bounds_.height;
  }
  for (Control* c : children_) {
    if (c->align_ != Align::Bottom || !c->visible_) continue;
    area.bottom -= c->bounds_.height;
    place(*c, area.left, area.bottom, area.right - area.left, c->bounds_.height);
  }
  for (Control* c : children_) {
    if (c->align_ != Align::Left || !c->visible_) continue;
    place(*c, area.left, area.top, c->bounds_.width, area.bottom - area.top);
    area.left += c->bounds_.width;
  }
  for (Control* c : children_) {
    if (c->align_ != Align::Client || !c->visible_) continue;
    place(*c, area.left, area.top, area.right - area.left, area.bottom - area.top);
  }
}

void Control::set_visible(bool visible) {
  visible_ = visible;
  if (!handle_ || !parent_) return;  // forms show through Form::show
  // SW_SHOWNA shows without activating the window.
  ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  if (align_ != Align::None) parent_->realign();
}

void Control::set_enabled(bool enabled) {
  enabled_ = enabled;
  if (handle_) {
    EnableWindow(handle_, enabled);
    // Repainted so control_color's grey or normal text colour takes effect.
    InvalidateRect(handle_, nullptr, TRUE);
  }
}

bool Control::showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

COLORREF Control::color() const {
  if (color_) return *color_;
  // A top-level control without a colour of its own uses the button face.
  return parent_ ? parent_->color() : GetSysColor(COLOR_BTNFACE);
}

void Control::set_color(COLORREF color) {
  color_ = color;
  refresh_look();
}

const ControlFont& Control::font() const {
  // The default face, used when no control up the chain set one.
  static const ControlFont standard;
  if (font_) return *font_;
  return parent_ ? parent_->font() : standard;
}

void Control::set_font(const ControlFont& font) {
  font_ = font;
  refresh_look();
}

// Needs an installed host, which keeps each font until it is released.
HFONT Control::font_handle() const { return ControlHost::installed()->font(font()); }

void Control::apply_font() {
  // Only system controls take WM_SETFONT; our classes select the font themselves in paint_whole.
  if (handle_ && !own_class_)
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_handle()), TRUE);
}

void Control::refresh_look() {
  look_changed();
  for (Control* child : children_)
    if (!child->font_ || !child->color_) child->refresh_look();
}

void Control::look_changed() {
  apply_font();
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

HBRUSH Control::control_color(HDC dc) {
  SetTextColor(dc, enabled_ ? font().color : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, color());
  // The brush must outlive this call, so it is kept and made again only when the colour changed;
  // the destructor frees it.
  if (!brush_ || brush_color_ != color()) {
    if (brush_) DeleteObject(brush_);
    brush_color_ = color();
    brush_ = CreateSolidBrush(brush_color_);
  }
  return brush_;
}

void Control::set_hint(std::string hint) {
  hint_ = std::move(hint);
  // Without a window only the text is stored.
  if (ControlHost* host = ControlHost::installed(); handle_ && host) host->set_hint(*this, hint_);
}

bool Control::focused() const { return handle_ && GetFocus() == handle_; }

void Control::set_focus() {
  if (handle_) SetFocus(handle_);
}

bool Control::focus_left() {
  // The leaving was already refused and the focus is on its way back: no second check or message
  // box.
  if (refocus_pending_) return false;
  if (!exit_pending_) return true;
  try {
    before_exit();
  } catch (...) {  // shown now, and the person comes back to correct what was typed
    // The refocus is posted rather than done inside the focus change that called this;
    // exit_pending_ stays set, so the exit runs once a later check passes.
    ControlHost::installed()->HandleException();
    refocus_pending_ = true;
    PostMessageW(handle_, window_class::kRefocus, 0, 0);
    return false;
  }
  exit_pending_ = false;
  if (on_exit) on_exit(*this);
  return true;
}

void Control::entered() {
  if (on_enter) on_enter(*this);
}

void Control::run_exit() {
  if (!exit_pending_) return;
  // Unlike focus_left, a failed check propagates to the caller and leaves the exit pending.
  before_exit();
  exit_pending_ = false;
  if (on_exit) on_exit(*this);
}

}  // namespace calha::win32
