// A top-level window of the library (the platform's form): caption, client size, border icons,
// placed when first shown (centred, or at its designed position where the screen has room), owned
// by the application's hidden window. It tracks its active control, moves the focus in tab order,
// runs a key preview before the focused control sees a character, and carries out the keyboard work
// the application's hook hands it. Shown modally it runs the application's nested loop until a
// modal result is set; modeless it lives on whatever loop the thread runs, the host's included.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "win32/control.h"

namespace calha::win32 {

// How a modal showing ended: the result a handler set, or mrCancel when the form was closed.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class Form : public Control {
 public:
  Form();
  ~Form() override;

  // The form a control belongs to.
  static Form& of(Control& control);

  std::string caption() const;
  void set_caption(const std::string& caption);
  // The client area's size in pixels; the window grows by its frame and caption.
  void set_client_size(int width, int height);
  SIZE client_size() const;
  // The system menu is always there; the minimise and maximise boxes are optional.
  void set_border_icons(bool minimize, bool maximize);
  // The window's own icon, in the caption and the task switcher; the caller keeps it alive.
  void set_icon(HICON icon);

  void show();  // runs on_show, places the window the first time, shows and activates it
  void hide();
  int show_modal();
  bool modal() const { return modal_; }
  int modal_result() const { return modal_result_; }
  // Ends a modal showing with this result.
  void set_modal_result(int result) { modal_result_ = result; }
  // A modal form ends its showing (cancelled unless a result is set); a modeless one hides, and is
  // released too when free_on_close is set.
  void close();
  // Destroys the form once the messages already queued for it are handled (owned forms only).
  void release();

  Control* active_control() const { return active_control_; }
  // Moves the focus to the control (on a hidden form: once the form is shown); with null the focus
  // leaves the active control for the form itself, running that control's exit event first. A
  // failure of the exit event leaves the focus where it was and goes on to the caller.
  void set_active_control(Control* control);
  // Moves the focus to the next (or previous) control in tab order, from the active one.
  void select_next_control(bool backwards = false);

  // A modeless showing ends with the form: closed, it is destroyed once the messages queued for it
  // are handled. Nothing else happens: closing a form never ends the host's message loop.
  bool free_on_close = false;
  // Shown maximised (the stored window state); the client size is the restored one.
  bool maximized = false;
  // The frame's top-left corner on the screen when first shown; unset, the form is centred. A
  // screen too small to hold the whole window there centres it instead.
  std::optional<POINT> designed_position;
  // The key preview: on_key_press sees every character typed in the window before the focused
  // control; setting it to 0 swallows it.
  bool key_preview = false;
  std::function<void(char16_t& key)> on_key_press;
  std::function<void()> on_show;
  // The creation handler, run once by the application's form-creation service after the form is
  // built; a form built otherwise does not run it.
  std::function<void()> on_create;

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void control_focused(Control& control) override;
  void control_destroyed(Control& control) override;
  void tab_pressed(bool backwards) override;
  void preview_char(Control& target, WPARAM character, LPARAM data) override;

 private:
  friend class TApplication;
  void focus_first_control();
  std::vector<Control*> tab_sequence();
  void place_first_time();
  DWORD style() const;

  bool modal_ = false;
  int modal_result_ = 0;
  bool placed_ = false;
  bool minimize_box_ = true;
  bool maximize_box_ = true;
  SIZE client_size_{0, 0};
  Control* active_control_ = nullptr;
  Control* focus_on_show_ = nullptr;  // asked for while the form was hidden
};

}  // namespace calha::win32
