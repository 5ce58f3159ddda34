// The base of every control of the library's windows: one Win32 window with its place in its
// parent (bounds, or alignment to the parent's top, bottom, left or remaining space), colour and
// font (the parent's unless set), hint, tab order and focus events. Our own window classes and the
// subclassed system controls (EDIT, BUTTON, COMBOBOX) reach their object through one window
// property, and every message they get passes the application's failure boundary.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/font.h"

namespace calha::win32 {

class Form;
class PopupMenu;

enum class Align { None, Top, Bottom, Left, Client };

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

class Control {
 public:
  using Event = std::function<void(Control& sender)>;

  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();  // destroys the window, without running any event

  // The object behind one of the library's windows, or null for any other window.
  static Control* from_handle(HWND window);

  HWND handle() const { return handle_; }
  Control* parent() const { return parent_; }
  // The top-level control it belongs to: its form (a form is its own).
  Control& top_level();
  // The children in tab order.
  std::vector<Control*> children_in_tab_order() const;

  Bounds bounds() const { return bounds_; }
  void set_bounds(Bounds bounds);
  Align align() const { return align_; }
  void set_align(Align align);
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Visible and enabled, and so are all its parents.
  bool showing() const;

  COLORREF color() const;  // its own, else its parent's
  void set_color(COLORREF color);
  const ControlFont& font() const;  // its own, else its parent's
  void set_font(const ControlFont& font);
  HFONT font_handle() const;

  const std::string& hint() const { return hint_; }
  void set_hint(std::string hint);
  PopupMenu* popup_menu() const { return popup_menu_; }
  void set_popup_menu(PopupMenu* menu) { popup_menu_ = menu; }

  // Tab order among its siblings; a control with a tab stop takes the focus by Tab and Enter.
  int tab_order() const { return tab_order_; }
  void set_tab_order(int order);
  bool tab_stop() const { return tab_stop_; }
  void set_tab_stop(bool tab_stop) { tab_stop_ = tab_stop; }
  // Whether Tab and Enter may give it the focus now.
  virtual bool can_focus() const { return tab_stop_ && showing(); }
  bool focused() const;
  void set_focus();

  // Keys the control handles itself instead of the form.
  virtual bool wants_tab() const { return false; }
  // The underlined letter of its caption (lower case), 0 for none; Alt with it runs
  // activate_mnemonic().
  virtual wchar_t mnemonic() const { return 0; }
  virtual void activate_mnemonic() {}
  // The showing control under this one, in tab order, whose mnemonic is the character; or null.
  Control* find_mnemonic(wchar_t character);
  // Whether a key is a shortcut of a menu attached to this control or one of its parents (a menu
  // acts only where it is attached); run_shortcut clicks the nearest such menu item.
  bool has_shortcut(UINT key) const;
  void run_shortcut(UINT key);

  Event on_enter;  // the control got the focus
  Event on_exit;   // the control lost the focus (or the form cleared its active control)

 protected:
  explicit Control(Control* parent);
  // Creates the window: one of our classes (window_class.h) or a system class, which is then
  // subclassed. The bounds are in the parent's client coordinates.
  void create_window(const wchar_t* class_name, const std::wstring& text, DWORD style,
                     DWORD ex_style, Bounds bounds);
  // Creates the window again, for a style a system control reads only when it is made (an edit's
  // alignment), with `text`. It keeps its place, hint and focus, and no exit or entering runs;
  // what else the window held (a selection) is the caller's to carry over. Not for a control with
  // children.
  void recreate_window(const wchar_t* class_name, const std::wstring& text, DWORD style,
                       DWORD ex_style);

  // The control's own message handling. The default gives the messages below to their handlers
  // and passes the rest, and those a handler leaves, to the system control or to DefWindowProc.
  virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
  // One handler a message, run by the default handle_message. Those answering bool handle the
  // message when true (the system's handling is skipped); the others run before the system's
  // handling. Points are in client coordinates.
  virtual UINT dialog_code() const { return 0; }  // WM_GETDLGCODE; 0 for the system's answer
  virtual void focus_changed() {}                 // WM_SETFOCUS and WM_KILLFOCUS
  virtual void resized() {}                       // WM_SIZE
  virtual bool key_down(UINT /*key*/) { return false; }
  virtual bool character(WPARAM /*character*/) { return false; }
  virtual bool mouse_wheel(int /*notches*/) { return false; }
  virtual bool scroll(int /*bar*/, WORD /*request*/) { return false; }  // WM_VSCROLL, WM_HSCROLL
  virtual bool client_cursor() { return false; }  // WM_SETCURSOR over the client area: set it
  virtual bool mouse_down(POINT /*at*/) { return false; }  // the left button
  virtual bool mouse_up(POINT /*at*/) { return false; }
  virtual bool double_click(POINT /*at*/) { return false; }
  virtual bool mouse_move(POINT /*at*/) { return false; }
  virtual bool mouse_leave() { return false; }
  virtual bool capture_lost() { return false; }
  LRESULT default_message(UINT message, WPARAM wparam, LPARAM lparam);
  // Notifications of a system control, reflected from its parent.
  virtual void on_command(WORD /*code*/) {}
  // Colours of a system control (WM_CTLCOLOR…): the brush of its background.
  virtual HBRUSH control_color(HDC dc);
  // Our own classes draw here, on a buffer the size of the client area already filled with the
  // control's colour.
  virtual void paint(HDC /*dc*/, const RECT& /*client*/) {}
  // Lays out the aligned children in the client area; called when the size changes.
  virtual void realign();
  // The font or colour changed (its own or its parent's).
  virtual void look_changed();
  // The control became the form's active control: runs the enter event.
  virtual void entered();
  // Runs the exit event unless the form already ran it for this focus period; before it, a check of
  // what was typed, which may fail and then leaves the exit pending.
  void run_exit();
  virtual void before_exit() {}
  // The focus went elsewhere: as run_exit, but a failed check is shown and the focus comes back.
  // False when the check refused the leaving: until the focus is back, it is not checked again.
  bool focus_left();

  // A form's part of the work for the controls it holds (Form overrides these; a control calls
  // them on its top_level(), so it need not know Form): the control that got the focus, a control
  // going away, Tab pressed in one of them, and a character typed under the key preview.
  virtual void control_focused(Control& /*control*/) {}
  virtual void control_destroyed(Control& /*control*/) {}
  virtual void tab_pressed(bool /*backwards*/) {}
  virtual void preview_char(Control& /*target*/, WPARAM /*character*/, LPARAM /*data*/) {}

 private:
  friend class Form;
  friend class TApplication;
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT dispatch(UINT message, WPARAM wparam, LPARAM lparam);
  void attach(HWND window);
  void detach();
  void destroy_handle();
  void paint_buffered();
  // The background in the control's colour, then paint() with its font and text colour.
  void paint_whole(HDC dc, const RECT& client);
  void apply_font();
  void refresh_look();
  bool silent() const;  // being destroyed: messages get default handling only

  HWND handle_ = nullptr;
  WNDPROC system_proc_ = nullptr;  // the system control's procedure, when subclassed
  Control* parent_;
  std::vector<Control*> children_;
  Bounds bounds_;
  Align align_ = Align::None;
  bool visible_ = true;
  bool enabled_ = true;
  std::optional<COLORREF> color_;
  std::optional<ControlFont> font_;
  HBRUSH brush_ = nullptr;  // of brush_color_, for WM_CTLCOLOR…
  COLORREF brush_color_ = 0;
  std::string hint_;
  PopupMenu* popup_menu_ = nullptr;
  int tab_order_ = 0;
  bool tab_stop_ = false;
  bool exit_pending_ = false;     // focused, and the exit event has not run yet
  bool refocus_pending_ = false;  // the leaving was refused and the focus is on its way back
  bool own_class_ = false;
  bool destroying_ = false;
};

}  // namespace calha::win32
