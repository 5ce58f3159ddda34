// The message hook only decides: a key message meant for one of our windows that the library acts
// on (a menu shortcut, Tab, a character under key preview, Alt with a mnemonic) is turned into a
// private message to the same window, which the loop then dispatches like any other. So no handler
// runs inside the hook, and a handler may open a modal form whose own loop needs the hook again.
#include "win32/application.h"

#include <commctrl.h>

#include <stdexcept>

#include "forms/error_display.h"
#include "win32/control.h"
#include "win32/form.h"
#include "win32/popup_menu.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {

// Set by the one live TApplication and cleared by its destructor; the constructor refuses to build
// a second while it is set.
TApplication* Application = nullptr;

TApplication::TApplication(HINSTANCE module) : module_(module) {
  if (Application) throw std::logic_error("o objeto de aplicação da biblioteca já existe");
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof common;
  common.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES;
  InitCommonControlsEx(&common);
  const auto register_class = [&](const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = procedure;
    c.hInstance = module_;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = name;
    if (!RegisterClassExW(&c))
      throw std::runtime_error("não foi possível registrar as classes de janela da biblioteca");
  };
  register_class(window_class::kApplication, &application_proc);
  for (const wchar_t* name : window_class::kControls) register_class(name, &Control::window_proc);
  // Hooks only the current thread's message retrieval; message_hook does its work only once
  // Application is set, which happens two lines later.
  hook_ = SetWindowsHookExW(WH_GETMESSAGE, &message_hook, nullptr, GetCurrentThreadId());
  Application = this;
  install(this);
}

// Forms go first, while the application window, tooltip and cached fonts still exist; the hook is
// removed before the window classes are unregistered.
TApplication::~TApplication() {
  free_forms();
  if (tooltip_) DestroyWindow(tooltip_);
  if (handle_) DestroyWindow(handle_);
  for (auto& [key, font] : fonts_) DeleteObject(font);
  if (hook_) UnhookWindowsHookEx(hook_);
  for (const wchar_t* name : window_class::kControls) UnregisterClassW(name, module_);
  UnregisterClassW(window_class::kApplication, module_);
  install(nullptr);
  Application = nullptr;
}

// Created on first use as a zero-sized hidden popup; it owns the tooltip and receives the posted
// kReleaseForm messages.
HWND TApplication::Handle() {
  if (!handle_) {
    handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, window_class::kApplication, L"Calha de Sangria",
                              WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module_, nullptr);
    if (!handle_) throw std::runtime_error("não foi possível criar a janela da aplicação");
  }
  return handle_;
}

LRESULT CALLBACK TApplication::application_proc(HWND window, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
  if (message == window_class::kReleaseForm && Application) {
    Form* form = reinterpret_cast<Form*>(wparam);
    // Only the pointer is compared with the owned forms, so a form already freed, for example by
    // free_forms, is ignored rather than freed twice.
    if (Application->owns(*form)) Application->free_form(*form);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool TApplication::owns(const Form& form) const {
  for (const auto& owned : forms_)
    if (owned.get() == &form) return true;
  return false;
}

// An exception from on_create is shown through HandleException instead of leaving the caller.
void TApplication::run_creation_handler(Form& form) {
  if (!form.on_create) return;
  try {
    form.on_create();
  } catch (...) {
    HandleException();
  }
}

void TApplication::free_form(Form& form) {
  for (auto it = forms_.begin(); it != forms_.end(); ++it) {
    if (it->get() != &form) continue;
    // The form is taken out of forms_ before destroy_handle runs and is deleted when owned leaves
    // scope; a form not found here is left alone.
    std::unique_ptr<Form> owned = std::move(*it);
    forms_.erase(it);
    owned->destroy_handle();
    return;
  }
}

void TApplication::free_forms() {
  // Frees from the back, popping each form before destroying its handle, so forms_ holds only
  // forms still alive while a handle is being destroyed.
  while (!forms_.empty()) {
    std::unique_ptr<Form> form = std::move(forms_.back());
    forms_.pop_back();
    form->destroy_handle();
  }
}

void TApplication::release_form(Form& form) {
  // The form is freed later, when a message loop dispatches this message to application_proc, not
  // during this call.
  PostMessageW(Handle(), window_class::kReleaseForm, reinterpret_cast<WPARAM>(&form), 0);
}

namespace {

// The thread's windows that were visible and enabled when a modal showing began, leaving out the
// modal form and the tooltip; exactly these are disabled and later enabled again.
struct ThreadWindows {
  std::vector<HWND> enabled;
  HWND except_form;
  HWND except_tooltip;
};

BOOL CALLBACK collect_enabled(HWND window, LPARAM data) {
  auto& windows = *reinterpret_cast<ThreadWindows*>(data);
  if (window != windows.except_form && window != windows.except_tooltip &&
      IsWindowVisible(window) && IsWindowEnabled(window))
    windows.enabled.push_back(window);
  return TRUE;
}

}  // namespace

int TApplication::run_modal(Form& form) {
  // A form already modal, or already shown, cannot start another modal loop.
  if (form.modal_ || IsWindowVisible(form.handle()))
    throw std::logic_error("uma janela já visível não pode ser mostrada como modal");
  const HWND previous = GetActiveWindow();
  ThreadWindows windows{{}, form.handle(), tooltip_};
  EnumThreadWindows(GetCurrentThreadId(), &collect_enabled, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows.enabled) EnableWindow(window, FALSE);
  form.modal_ = true;
  form.modal_result_ = mrNone;
  // The others are enabled before the form hides, so that the activation goes back to them.
  const auto restore = [&] {
    form.modal_ = false;
    for (HWND window : windows.enabled)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    if (form.handle()) form.hide();
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
  };
  try {
    form.show();
    MSG message;
    while (form.handle() && form.modal_result_ == mrNone) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      // A GetMessageW failure ends the showing; with no result set the call returns mrCancel.
      if (got == -1) break;
      if (got == 0) {  // the host is quitting: end the showing and leave the request for its loop
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  // A loop that ended without a result, because the form was destroyed, the host quit or
  // GetMessageW failed, reports mrCancel.
  return form.modal_result_ == mrNone ? mrCancel : form.modal_result_;
}

HWND TApplication::message_box_owner() const {
  const HWND active = GetActiveWindow();
  // With no active window the box is owned by the application window, or by none if Handle was
  // never called.
  return active ? active : handle_;
}

// Must run inside a catch block, since it reads std::current_exception; an exception for which
// error_display_text gives nothing shows no box.
void TApplication::HandleException() {
  const std::optional<std::string> text = error_display_text(std::current_exception());
  if (!text) return;
  message_box(*text, "Erro", MB_OK | MB_ICONERROR);
}

int TApplication::message_box(const std::string& text, const std::string& caption, UINT flags) {
  return MessageBoxW(message_box_owner(), widen(text).c_str(), widen(caption).c_str(), flags);
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again and draining stops, so the enclosing loop still sees the request to
    // quit.
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void TApplication::set_hint(Control& control, const std::string& text) {
  // Removing the old tool first keeps repeated calls from adding it twice; an empty text just
  // removes the hint.
  remove_hint(control);
  if (text.empty() || !control.handle()) return;
  if (!tooltip_) {
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, module_, nullptr);
    if (!tooltip_) return;  // hints are a help, not a reason to fail
  }
  std::wstring wide = widen(text);
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // The tool is keyed by the control's window handle, and TTF_SUBCLASS lets the tooltip follow
  // that control's mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control.handle());
  tool.uId = reinterpret_cast<UINT_PTR>(control.handle());
  tool.lpszText = wide.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TApplication::remove_hint(Control& control) {
  if (!tooltip_ || !control.handle()) return;
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = GetParent(control.handle());
  // Uses the same parent and handle pair as set_hint, so it removes exactly the tool that call
  // added.
  tool.uId = reinterpret_cast<UINT_PTR>(control.handle());
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HFONT TApplication::font(const ControlFont& wanted) {
  const auto key = std::make_tuple(wanted.name, wanted.height, wanted.bold);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // Each name, height and bold combination is created once and kept until the destructor; a
  // negative height asks for the character height rather than the cell height.
  HFONT font =
      CreateFontW(-wanted.height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, widen(wanted.name).c_str());
  fonts_.emplace(key, font);
  return font;
}

bool TApplication::preprocess(MSG& message) {
  // Only key-down and character messages can become library actions; anything else is left as it
  // came.
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN &&
      message.message != WM_CHAR && message.message != WM_SYSCHAR)
    return false;
  Control* target = Control::from_handle(message.hwnd);
  if (!target) return false;
  Form& form = Form::of(*target);
  UINT action = 0;
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const auto key = static_cast<UINT>(message.wParam);
      const Shortcut pressed = Shortcut::pressed(key);
      // A shortcut of the control wins over Tab, so a control that takes Tab as a shortcut never
      // sees focus move.
      if (target->has_shortcut(key)) {
        action = window_class::kShortcutKey;
      } else if (key == VK_TAB && !pressed.ctrl && !pressed.alt && !target->wants_tab()) {
        action = window_class::kTabKey;
        // The Tab action receives the Shift state in wParam instead of the key code, so its
        // handler knows the direction.
        message.wParam = pressed.shift;
      }
      break;
    }
    case WM_CHAR:
      if (form.key_preview) action = window_class::kPreviewChar;
      break;
    case WM_SYSCHAR:
      if (form.find_mnemonic(static_cast<wchar_t>(message.wParam)))
        action = window_class::kMnemonic;
      break;
  }
  if (!action) return false;
  // Only the message number changes; the window stays the same, so DispatchMessageW delivers the
  // action to the control that got the key.
  message.message = action;
  return true;
}

LRESULT CALLBACK TApplication::message_hook(int code, WPARAM wparam, LPARAM lparam) {
  // Only messages actually taken off the queue are rewritten; one looked at with PM_NOREMOVE is
  // left alone and rewritten when it is removed.
  if (code == HC_ACTION && wparam == PM_REMOVE && Application) {
    try {
      Application->preprocess(*reinterpret_cast<MSG*>(lparam));
    } catch (...) {  // a key left as it came is better than a failure inside the loop
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

HourglassCursor::HourglassCursor() {
  // busy_ counts nested hourglasses; with two of them it reaches 2, the inner destructor brings it
  // to 1 and leaves the wait cursor, and the outer brings it to 0 and restores the arrow.
  if (Application) ++Application->busy_;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

HourglassCursor::~HourglassCursor() {
  if (Application && --Application->busy_ > 0) return;
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  POINT at;  // lets the window under the mouse set its own cursor again
  if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
}

}  // namespace calha::win32
