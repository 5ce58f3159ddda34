// What the library's controls and forms need of the application object that owns them: the module
// and owner window their windows are made under, the failure boundary, hints, fonts, the
// hourglass, modal showing and the release of a form. The application installs itself as the host
// while it lives, so the controls and forms below it reach it without including it, and the
// includes among them run one way.
#pragma once

#include <windows.h>

#include <string>

#include "win32/font.h"

namespace calha::win32 {

class Control;
class Form;

class ControlHost {
 public:
  // The host installed now; null before the application is created and after it is released.
  static ControlHost* installed() { return installed_; }

  virtual HINSTANCE module() const = 0;
  // The hidden top-level window that owns the forms; created on first use.
  virtual HWND Handle() = 0;
  // Shows the failure being handled (called inside a catch block).
  virtual void HandleException() = 0;
  // The hint of a control, shown while the mouse rests on it; empty removes it.
  virtual void set_hint(Control& control, const std::string& text) = 0;
  virtual void remove_hint(Control& control) = 0;
  // Whether the hourglass is shown over the library's windows.
  virtual bool busy() const = 0;
  // A GDI font for the wanted face, kept while the host lives.
  virtual HFONT font(const ControlFont& wanted) = 0;
  // Runs a form modally and answers its modal result.
  virtual int run_modal(Form& form) = 0;
  // Destroys a form the host owns once the messages already queued for it are handled.
  virtual void release_form(Form& form) = 0;

 protected:
  ControlHost() = default;
  ~ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;
  static void install(ControlHost* host) { installed_ = host; }

 private:
  static inline ControlHost* installed_ = nullptr;
};

}  // namespace calha::win32
