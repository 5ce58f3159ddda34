// SendInput puts the input into the GUI thread's queue before it returns (Wine decides the target
// thread at once), so settle() only has to wait until that queue holds no input any more.
#include "tests/win32/gui_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "win32/wide.h"

namespace calha::test {

HostWindow::HostWindow() {
  WNDCLASSW c{};
  c.lpfnWndProc = DefWindowProcW;
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = L"HostWindow";
  RegisterClassW(&c);
  handle = CreateWindowW(L"HostWindow", L"Aplicação hospedeira", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                         200, nullptr, nullptr, c.hInstance, nullptr);
  ShowWindow(handle, SW_SHOW);
  SetForegroundWindow(handle);
}

HostWindow::~HostWindow() {
  DestroyWindow(handle);
  UnregisterClassW(L"HostWindow", GetModuleHandleW(nullptr));
}
namespace {

constexpr UINT kCall = WM_APP + 1;
constexpr UINT kPostedCall = WM_APP + 2;

using Clock = std::chrono::steady_clock;

Clock::time_point deadline(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

struct WindowQuery {
  DWORD thread;
  const wchar_t* class_name;
  const std::wstring* caption;
  HWND found = nullptr;
};

BOOL CALLBACK match_window(HWND window, LPARAM data) {
  auto& query = *reinterpret_cast<WindowQuery*>(data);
  wchar_t name[128];
  if (!IsWindowVisible(window) || !GetClassNameW(window, name, 128) ||
      std::wstring_view(name) != query.class_name)
    return TRUE;
  if (!query.caption->empty() && win32::widen(win32::window_text(window)) != *query.caption)
    return TRUE;
  query.found = window;
  return FALSE;
}

BOOL CALLBACK describe_window(HWND window, LPARAM data) {
  wchar_t name[128] = L"";
  GetClassNameW(window, name, 128);
  *reinterpret_cast<std::string*>(data) +=
      "\n  " + win32::narrow(name) + " \"" + win32::window_text(window) + "\"" +
      (IsWindowVisible(window) ? " visible" : "") + (IsWindowEnabled(window) ? "" : " disabled");
  return TRUE;
}

BOOL CALLBACK close_visible(HWND window, LPARAM) {
  if (IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

GuiDriver::GuiDriver() : gui_thread_(GetCurrentThreadId()) {
  WNDCLASSW c{};
  c.lpfnWndProc = &call_proc;
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = L"CalhaGuiDriverCalls";
  RegisterClassW(&c);
  call_window_ = CreateWindowW(c.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               c.hInstance, nullptr);
}

GuiDriver::~GuiDriver() { DestroyWindow(call_window_); }

void GuiDriver::run(const std::function<void()>& gui, const Script& script) {
  GuiDriver driver;
  std::thread driving([&] {
    script(driver);
    driver.settle();  // no input is left for the next script's windows
    if (HWND box = driver.message_box(L"", 0))
      ADD_FAILURE() << "a message box is left open: \"" << driver.text(GetDlgItem(box, 0xFFFF))
                    << "\"";
    driver.script_done_ = true;
    driver.close_leftovers();
  });
  try {
    if (gui) gui();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the GUI side failed: " << e.what();
  }
  driver.gui_done_ = true;
  MSG message;
  while (!driver.script_done_) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
  driving.join();
}

void GuiDriver::close_leftovers() {
  const auto end = deadline(30);
  while (!gui_done_ && Clock::now() < end) {
    EnumThreadWindows(gui_thread_, &close_visible, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

LRESULT CALLBACK GuiDriver::call_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kCall) {
    (*reinterpret_cast<const std::function<void()>*>(wparam))();
    return 0;
  }
  if (message == kPostedCall) {
    const std::unique_ptr<std::function<void()>> call(
        reinterpret_cast<std::function<void()>*>(wparam));
    (*call)();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void GuiDriver::on_gui(const std::function<void()>& call) {
  SendMessageW(call_window_, kCall, reinterpret_cast<WPARAM>(&call), 0);
}

void GuiDriver::post_to_gui(std::function<void()> call) {
  auto queued = std::make_unique<std::function<void()>>(std::move(call));
  if (PostMessageW(call_window_, kPostedCall, reinterpret_cast<WPARAM>(queued.get()), 0))
    queued.release();  // call_proc owns it now
  else
    ADD_FAILURE() << "the call could not be queued for the GUI thread";
}

HWND GuiDriver::wait_for_window(const wchar_t* class_name, const std::wstring& caption,
                                double seconds) {
  const auto end = deadline(seconds);
  do {
    WindowQuery query{gui_thread_, class_name, &caption};
    EnumThreadWindows(gui_thread_, &match_window, reinterpret_cast<LPARAM>(&query));
    // A person works in a window with a caption once it is active: a click that came before the
    // activation could find the activation taking the mouse capture away. (A menu is never active.)
    // Active on its thread is not enough on a busy machine: keys go to the foreground window,
    // which follows once the X server's focus event has been handled.
    const bool activates =
        query.found && (GetWindowLongW(query.found, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    if (query.found &&
        (!activates || (active_window() == query.found && GetForegroundWindow() == query.found)))
      return query.found;
    pause_briefly();
  } while (Clock::now() < end);
  if (seconds > 0) {
    ADD_FAILURE() << "no window " << win32::narrow(class_name) << " \"" << win32::narrow(caption)
                  << "\" after " << seconds << " s";
    report_state("a window did not come");
  }
  return nullptr;
}

HWND GuiDriver::message_box(const std::wstring& caption, double seconds) {
  return wait_for_window(kDialogClass, caption, seconds);
}

std::string GuiDriver::message_box_text(const std::wstring& caption) {
  HWND box = message_box(caption);
  return box ? text(GetDlgItem(box, 0xFFFF)) : std::string();  // the message's static control
}

void GuiDriver::close_message_box(const std::wstring& caption) {
  HWND box = message_box(caption);
  if (!box) return;
  press(VK_RETURN);
  EXPECT_TRUE(wait_until([box] { return !IsWindow(box); })) << "the message box stays";
}

bool GuiDriver::wait_until(const std::function<bool()>& condition, double seconds) {
  const auto end = deadline(seconds);
  do {
    bool holds = false;
    on_gui([&] { holds = condition(); });
    if (holds) return true;
    pause_briefly();
  } while (Clock::now() < end);
  report_state("a condition did not hold after " + std::to_string(seconds) + " s");
  return false;
}

void GuiDriver::report_state(const std::string& what) {
  std::string windows;
  EnumThreadWindows(gui_thread_, &describe_window, reinterpret_cast<LPARAM>(&windows));
  POINT mouse{};
  GetCursorPos(&mouse);
  wchar_t under[128] = L"";
  GetClassNameW(WindowFromPoint(mouse), under, 128);
  std::printf("GUI state: %s; focus %p, active %p, mouse at %ld,%ld over %s; windows:%s\n",
              what.c_str(), static_cast<void*>(focus()), static_cast<void*>(active_window()),
              mouse.x, mouse.y, win32::narrow(under).c_str(), windows.c_str());
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  screenshot(GetDesktopWindow(), std::string("timeout-") + (test ? test->name() : "script"));
}

namespace {

INPUT key_input(UINT key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(key);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

void GuiDriver::press(UINT key, Keys keys) {
  // One call for the whole chord: Wine brings its modifier state in line with the X server's
  // when the X focus moves, and a Ctrl sent alone could be taken back before its key came.
  std::vector<INPUT> chord;
  const UINT modifiers[] = {keys.ctrl ? VK_CONTROL : 0u, keys.shift ? VK_SHIFT : 0u,
                            keys.alt ? VK_MENU : 0u};
  for (UINT modifier : modifiers)
    if (modifier) chord.push_back(key_input(modifier, false));
  chord.push_back(key_input(key, false));
  chord.push_back(key_input(key, true));
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
    if (*it) chord.push_back(key_input(*it, true));
  SendInput(static_cast<UINT>(chord.size()), chord.data(), sizeof(INPUT));
}

bool GuiDriver::close_with_alt_f4(HWND window, double seconds) {
  const auto end = deadline(seconds);
  const auto closed = [&] { return !IsWindow(window) || !IsWindowVisible(window); };
  bool done = false;
  while (!done && Clock::now() < end) {
    press(VK_F4, {.alt = true});
    settle();
    const auto next_try = deadline(3);
    do {
      on_gui([&] { done = closed(); });
      if (!done) pause_briefly();
    } while (!done && Clock::now() < next_try);
    bool in_front = false;
    on_gui([&] { in_front = GetForegroundWindow() == window; });
    if (!in_front) break;
  }
  return done || wait_until(closed, 1);  // reports the GUI state when it fails
}

void GuiDriver::type(std::wstring_view text) {
  for (wchar_t c : text) {
    const SHORT scan = VkKeyScanW(c);
    if (scan == -1) {
      ADD_FAILURE() << "no key types character " << static_cast<int>(c);
      continue;
    }
    press(LOBYTE(scan), {(HIBYTE(scan) & 2) != 0, (HIBYTE(scan) & 1) != 0, false});
  }
}

namespace {

// A mouse event at a screen point: every event carries its own position, so a pointer motion the
// X server reports late cannot move a button's press or release away from where it was meant.
INPUT mouse_input(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  return input;
}

}  // namespace

void GuiDriver::move_mouse(HWND window, POINT at) {
  ClientToScreen(window, &at);
  INPUT input = mouse_input(at, 0);
  SendInput(1, &input, sizeof input);
  // The pointer moves through the X server: buttons pressed before it arrives would land where it
  // was.
  const auto end = deadline(10);
  POINT now{};
  while (GetCursorPos(&now) && (now.x != at.x || now.y != at.y) && Clock::now() < end)
    pause_briefly();
  EXPECT_TRUE(now.x == at.x && now.y == at.y) << "the mouse did not reach " << at.x << "," << at.y;
}

void GuiDriver::click(HWND window, std::optional<POINT> at, bool double_click) {
  if (!at) {
    RECT client;
    GetClientRect(window, &client);
    at = POINT{client.right / 2, client.bottom / 2};
  }
  move_mouse(window, *at);
  for (int i = 0; i < (double_click ? 2 : 1); ++i)
    buttons(window, *at, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

void GuiDriver::buttons(HWND window, POINT at, std::initializer_list<DWORD> events) {
  ClientToScreen(window, &at);
  std::vector<INPUT> inputs;
  for (DWORD event : events) inputs.push_back(mouse_input(at, event));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void GuiDriver::wheel(HWND window, POINT at, int notches, Keys keys) {
  move_mouse(window, at);
  ClientToScreen(window, &at);
  // As a chord (press): the modifiers, the wheel, the modifiers released.
  std::vector<INPUT> chord;
  const UINT modifiers[] = {keys.ctrl ? VK_CONTROL : 0u, keys.shift ? VK_SHIFT : 0u};
  for (UINT modifier : modifiers)
    if (modifier) chord.push_back(key_input(modifier, false));
  INPUT turn = mouse_input(at, MOUSEEVENTF_WHEEL);
  turn.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
  chord.push_back(turn);
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
    if (*it) chord.push_back(key_input(*it, true));
  SendInput(static_cast<UINT>(chord.size()), chord.data(), sizeof(INPUT));
}

void GuiDriver::settle() {
  const auto end = deadline(60);
  bool pending = true;
  do {
    on_gui([&] { pending = HIWORD(GetQueueStatus(QS_INPUT)) != 0; });
    if (pending) pause_briefly();
  } while (pending && Clock::now() < end);
  EXPECT_FALSE(pending) << "the GUI thread did not take the input in time";
  on_gui([] {});  // and whatever the input caused to be sent is handled too
}

HWND GuiDriver::focus() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(gui_thread_, &info);
  return info.hwndFocus;
}

HWND GuiDriver::active_window() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(gui_thread_, &info);
  return info.hwndActive;
}

std::string GuiDriver::text(HWND window) {
  std::string text;
  on_gui([&] { text = win32::window_text(window); });
  return text;
}

void GuiDriver::screenshot(HWND window, const std::string& name) {
  on_gui([&] {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  });
  settle();
  wchar_t folder[1024];
  if (!GetEnvironmentVariableW(L"CALHA_SCREENSHOT_DIR", folder, 1024)) {
    ADD_FAILURE() << "CALHA_SCREENSHOT_DIR is not set: no screenshot " << name;
    return;
  }
  const std::wstring file = std::wstring(folder) + L"/" + win32::widen(name) + L".png";
  const std::wstring file_from_wine = L"Z:" + file;  // Z: is the Unix root in a Wine prefix
  DeleteFileW(file_from_wine.c_str());
  RECT r;
  GetWindowRect(window, &r);
  // ImageMagick's import is a Linux program: Wine starts it like any program, with our X display.
  std::wstring command = L"Z:\\usr\\bin\\import -window root -crop " +
                         std::to_wstring(r.right - r.left) + L"x" +
                         std::to_wstring(r.bottom - r.top) + L"+" + std::to_wstring(r.left) + L"+" +
                         std::to_wstring(r.top) + L" +repage " + file;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ADD_FAILURE() << "could not start import for the screenshot " << name;
    return;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A Linux process cannot be waited for through its handle: the picture is done when the file
  // ends with the PNG end chunk.
  const auto complete = [&] {
    HANDLE f = CreateFileW(file_from_wine.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char tail[8] = {};
    DWORD read = 0;
    LARGE_INTEGER size{};
    const bool done = GetFileSizeEx(f, &size) && size.QuadPart > 12 &&
                      SetFilePointer(f, -8, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                      ReadFile(f, tail, 8, &read, nullptr) && read == 8 &&
                      std::string_view(tail, 4) == "IEND";
    CloseHandle(f);
    return done;
  };
  const auto end = deadline(60);
  while (!complete() && Clock::now() < end) pause_briefly();
  EXPECT_TRUE(complete()) << "no screenshot " << name << " after 60 s";
}

}  // namespace calha::test
