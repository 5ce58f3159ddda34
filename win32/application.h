// The library's own GUI application object (TApplication). The library lives in a host's process
// and on the host's GUI thread, so it cannot own the message loop. Instead it:
// - registers the library's window classes under the library's own module, so that two plug-ins
//   in one host never collide, and unregisters them when it is released;
// - owns the forms it creates and releases them before itself;
// - shows a failure raised in a window procedure or a handler in a message box with the failure's
//   text (a silent abort shows nothing);
// - runs modal forms: the calling thread's other top-level windows, the host's among them, are
//   disabled while a nested loop runs, and enabled and activated again afterwards, also when a
//   handler fails;
// - does its keyboard work (menu shortcuts, Tab, key preview, Alt+mnemonic) in a thread message
//   hook, which sees every message the thread fetches, whichever loop fetches it: a modeless form
//   on the host's own loop gets the same keyboard as a modal one;
// - shows hints in one tooltip window and the hourglass cursor while long work runs.
#pragma once

#include <windows.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "win32/control_host.h"
#include "win32/font.h"
#include "win32/form.h"
#include "win32/library_module.h"

namespace calha::win32 {

// The host of the library's controls and forms (ControlHost), installed while it lives.
class TApplication : public ControlHost {
 public:
  // Registers the window classes under `module` and installs the keyboard hook on this thread.
  explicit TApplication(HINSTANCE module);
  // Releases the forms it owns, newest first, then its windows, hook and classes.
  ~TApplication();

  HINSTANCE module() const override { return module_; }
  // The hidden top-level window that owns the library's forms; created on first use.
  HWND Handle() override;

  // The form-creation service: a new form of type F, owned by the application, once built runs
  // its creation handler (on_create). A failure of the handler is shown like any handler's and
  // creation goes on: the form is returned all the same.
  template <class F, class... Args>
  F& CreateForm(Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    F& created = *form;
    forms_.push_back(std::move(form));
    run_creation_handler(created);
    return created;
  }
  // Destroys an owned form now; a form the application does not own is left alone.
  void free_form(Form& form);
  // Destroys every form it owns now, newest first.
  void free_forms();
  // Destroys an owned form once the messages already queued for it are handled.
  void release_form(Form& form) override;
  bool owns(const Form& form) const;

  // Runs a form modally and answers its modal result.
  int run_modal(Form& form) override;

  // Shows the failure being handled (call inside a catch block): its text in a message box, or
  // nothing for a silent abort.
  void HandleException() override;
  // A message box over the active window (Application.MessageBox): flags as MessageBoxW's;
  // answers the button pressed.
  int message_box(const std::string& text, const std::string& caption, UINT flags);

  // Handles the thread's pending messages and returns.
  void ProcessMessages();

  // The hint of a control, shown in a tooltip while the mouse rests on it; empty removes it.
  void set_hint(Control& control, const std::string& text) override;
  void remove_hint(Control& control) override;
  HWND tooltip() const { return tooltip_; }

  // The hourglass, shown over the library's windows while at least one HourglassCursor lives.
  bool busy() const override { return busy_ > 0; }

  // A GDI font for the wanted face, kept until the application is released.
  HFONT font(const ControlFont& wanted) override;

  // The keyboard work for one fetched message; answers whether it was consumed.
  bool preprocess(MSG& message);

 private:
  friend class HourglassCursor;
  static LRESULT CALLBACK application_proc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK message_hook(int code, WPARAM wparam, LPARAM lparam);
  HWND message_box_owner() const;
  void run_creation_handler(Form& form);

  HINSTANCE module_;
  HWND handle_ = nullptr;
  HWND tooltip_ = nullptr;
  HHOOK hook_ = nullptr;
  int busy_ = 0;
  std::vector<std::unique_ptr<Form>> forms_;
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

// The application object of the library; null before it is created and after it is released.
extern TApplication* Application;

// Shows the hourglass over the library's windows while it lives; the cursor comes back when the
// last one goes, also when the work fails.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace calha::win32
