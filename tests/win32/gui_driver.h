// The GUI test harness: the test's main thread plays the host (it runs the library's windows, in a
// modal loop of the library or in a loop of its own) while a driver thread works them as a person
// would: it finds windows by class and caption, types and clicks through the system's input queue
// (so keys pass the library's keyboard hook and the thread's key state, as real ones do), reads
// control texts and states, and saves PNG screenshots for a person to look at.
//
// Nothing waits a fixed time: every wait polls for a state with a generous limit, and settle()
// waits until every input sent so far has been taken off the GUI thread's queue. A wait that fails
// prints the GUI thread's windows, focus and mouse, and saves the screen as timeout-<test>.png.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

namespace calha::test {

// The window class of the platform's message boxes and common dialogs.
constexpr const wchar_t* kDialogClass = L"#32770";

struct Keys {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// A window of the host application, on the same thread as the library's forms: shown and
// activated when made, destroyed with the object.
struct HostWindow {
  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND handle;
};

class GuiDriver {
 public:
  using Script = std::function<void(GuiDriver&)>;

  // Runs `gui` on this thread (the GUI thread) while `script` runs on the driver thread; once
  // `gui` returns, this thread keeps running the windows until the script is done. A script that
  // ends while windows of this thread are still open (a failed check) has them closed, so that a
  // modal loop in `gui` ends too.
  static void run(const std::function<void()>& gui, const Script& script);

  // --- for the script ---
  // The visible top-level window of the GUI thread with this class and caption (caption empty:
  // any), once it is the thread's active window; null after `seconds`.
  HWND wait_for_window(const wchar_t* class_name, const std::wstring& caption, double seconds = 60);
  // Polls `condition` on the GUI thread until it holds; false after `seconds`.
  bool wait_until(const std::function<bool()>& condition, double seconds = 60);
  // Runs `call` on the GUI thread and waits for it.
  void on_gui(const std::function<void()>& call);
  // Queues `call` for the GUI thread and returns at once, for a call that might not return while
  // the script waits (one that could run a modal window). Queued calls run in order.
  void post_to_gui(std::function<void()> call);

  // Presses and releases a key with modifiers, through the input queue.
  void press(UINT key, Keys keys = {});
  // Closes a window with Alt+F4 as a person does and waits until it is hidden or gone; false after
  // `seconds`. Wine brings its Alt state in line with the X server's when it handles a late focus
  // event, which on a busy machine can fall between the chord's Alt and F4: a chord the window
  // took without closing is pressed again, once all input sent has been taken and the window is
  // still the foreground one (so a repeat never reaches the window that comes next).
  bool close_with_alt_f4(HWND window, double seconds = 60);
  // Types characters (letters, digits, punctuation) through the input queue.
  void type(std::wstring_view text);
  // Moves the mouse to a point of a window's client area (its centre by default) and clicks.
  void click(HWND window, std::optional<POINT> at = std::nullopt, bool double_click = false);
  void move_mouse(HWND window, POINT at);
  // Turns the mouse wheel at a point of the window's client area, `notches` away from the person
  // (negative: toward), with the modifiers held.
  void wheel(HWND window, POINT at, int notches, Keys keys = {});
  // Sends mouse button events (MOUSEEVENTF_LEFTDOWN, ...: one event per flag, in the order given)
  // at a point of a window's client area; the mouse should be there already (move_mouse).
  void buttons(HWND window, POINT at, std::initializer_list<DWORD> events);
  // Waits until every input sent so far has been fetched by the GUI thread.
  void settle();

  // The GUI thread's message box with this caption (empty: any), once it is the active window;
  // null after `seconds`.
  HWND message_box(const std::wstring& caption = L"", double seconds = 60);
  // The message of that box; empty when none came.
  std::string message_box_text(const std::wstring& caption = L"");
  // Answers that box with Enter and waits until it is gone.
  void close_message_box(const std::wstring& caption = L"");

  HWND focus();  // the GUI thread's focused window
  HWND active_window();
  std::string text(HWND window);
  // Saves the window as <screenshot folder>/<name>.png (CALHA_SCREENSHOT_DIR).
  void screenshot(HWND window, const std::string& name);

 private:
  GuiDriver();
  ~GuiDriver();
  static LRESULT CALLBACK call_proc(HWND, UINT, WPARAM, LPARAM);
  // Prints the GUI thread's windows, focus and mouse, and saves the screen, when a wait failed.
  void report_state(const std::string& what);
  void close_leftovers();

  DWORD gui_thread_;
  HWND call_window_ = nullptr;
  std::atomic<bool> script_done_{false};
  std::atomic<bool> gui_done_{false};
};

}  // namespace calha::test
