// The application object under Wine: window classes under the library's module, forms found by
// class and caption, the error display and the silent abort, modal showing against a host's
// window (also when a handler fails), the keyboard of a modeless form on the host's own loop, the
// hourglass and hints.
#include <windows.h>
// commctrl.h needs windows.h before it
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "core/silent_abort.h"
#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/edit.h"
#include "win32/form.h"
#include "win32/popup_menu.h"
#include "win32/screens/global_form7.h"
#include "win32/speed_button_window.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

// A form with buttons that fail, abort, wait under the hourglass or close, and an edit.
struct ButtonsForm : Form {
  // Each handler throws, closes or waits so that one form can drive every case below. The text
  // thrown by fails is the exact text the tests read back from the error box. The SilentAbort
  // thrown by aborts is expected to produce no box at all.
  ButtonsForm() {
    set_caption("Botões");
    set_client_size(400, 80);
    fails.on_click = [](Control&) {
      throw std::runtime_error("Falha no relatório: conexão perdida");
    };
    aborts.on_click = [](Control&) { throw SilentAbort(); };
    quits.on_click = [this](Control&) { close(); };
    // Runs on the GUI thread and blocks it for up to 60000 ms on release_busy, with the
    // HourglassCursor alive for the whole wait. The cursor and the started flag are stored first
    // because the test thread can only poll them: on_gui cannot run while this thread is blocked.
    // SetEvent on the test side ends the wait.
    busy.on_click = [this](Control&) {
      HourglassCursor hourglass;
      cursor_while_busy = GetCursor();
      busy_started = true;
      WaitForSingleObject(release_busy, 60000);
    };
    // The exception leaves while the HourglassCursor is still in scope, so only its destructor,
    // run during unwinding, can bring the arrow back. The hourglass test checks for exactly that.
    busy_fails.on_click = [](Control&) {
      HourglassCursor hourglass;
      throw std::runtime_error("Falha durante a espera");
    };
    fails.set_hint("Exibir o relatório em vídeo");
  }
  // The event made below belongs to the form and is closed with it.
  ~ButtonsForm() override { CloseHandle(release_busy); }
  Edit edit{*this, {10, 50, 100, 21}};
  SpeedButtonWindow fails{*this, {0, 0, 65, 26}, "&Falha"};
  SpeedButtonWindow aborts{*this, {70, 0, 65, 26}, "&Aborta"};
  SpeedButtonWindow quits{*this, {140, 0, 65, 26}, "&Sair"};
  SpeedButtonWindow busy{*this, {210, 0, 65, 26}, "&Espera"};
  SpeedButtonWindow busy_fails{*this, {280, 0, 65, 26}, "&Trava"};
  // Auto-reset (second argument FALSE) and unsignalled at first: each SetEvent releases one wait
  // of the busy handler and then resets.
  HANDLE release_busy = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Written on the GUI thread and read by the test thread while the GUI thread is still blocked,
  // hence atomic.
  std::atomic<bool> busy_started{false};
  std::atomic<HCURSOR> cursor_while_busy{nullptr};
};

// The GUI thread's cursor.
bool cursor_is(GuiDriver& driver, LPCWSTR standard) {
  bool is = false;
  driver.on_gui([&] { is = GetCursor() == LoadCursorW(nullptr, standard); });
  return is;
}

using test::HostWindow;

// Each test gets its own TApplication on the library's module. When the fixture is destroyed the
// application goes too, and the first test shows that this releases its forms and window classes.
class GuiApplication : public ::testing::Test {
 protected:
  TApplication application{library_module()};
};

// A class named like the library's form class is registered under kernel32's module. The library's
// classes must appear and vanish with the application while that foreign class survives. It is
// unregistered at the end so that it cannot reach later tests.
TEST(GuiApplicationClasses, AreRegisteredUnderTheLibrarysModuleAndGoWithTheApplication) {
  // Another plug-in's class of the same name, under its own module, does not collide.
  const HINSTANCE other_module = GetModuleHandleW(L"kernel32.dll");
  WNDCLASSW other{};
  other.lpfnWndProc = DefWindowProcW;
  other.hInstance = other_module;
  other.lpszClassName = window_class::kForm;
  // ASSERT rather than EXPECT: if the foreign class cannot be registered, the collision this test
  // checks is not set up.
  ASSERT_TRUE(RegisterClassW(&other));
  HWND form_window = nullptr;
  {
    // The inner scope bounds the application's lifetime, so the checks after it see what its
    // destruction released.
    TApplication application(library_module());
    WNDCLASSEXW found{};
    found.cbSize = sizeof found;
    for (const wchar_t* name : window_class::kControls)
      EXPECT_TRUE(GetClassInfoExW(library_module(), name, &found)) << narrow(name);
    // The handle is kept beyond the scope so that IsWindow can prove the owned form was destroyed.
    form_window = application.CreateForm<Form>().handle();
    EXPECT_TRUE(IsWindow(form_window));
  }
  EXPECT_FALSE(IsWindow(form_window)) << "the application releases the forms it owns";
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  for (const wchar_t* name : window_class::kControls)
    EXPECT_FALSE(GetClassInfoExW(library_module(), name, &found)) << narrow(name);
  EXPECT_TRUE(GetClassInfoExW(other_module, window_class::kForm, &found));
  UnregisterClassW(window_class::kForm, other_module);
}

TEST_F(GuiApplication, AFormShowsCentredWithItsCaptionAndClientSize) {
  Form& form = application.CreateForm<Form>();
  form.set_caption("Janela de teste");
  form.set_client_size(300, 120);
  // The first lambda shows the form on the GUI side; the second drives it from the test side.
  GuiDriver::run([&] { form.show(); },
                 [&](GuiDriver& driver) {
                   HWND window = driver.wait_for_window(window_class::kForm, L"Janela de teste");
                   ASSERT_NE(window, nullptr);
                   RECT client;
                   GetClientRect(window, &client);
                   EXPECT_EQ(client.right, 300);
                   EXPECT_EQ(client.bottom, 120);
                   // close runs on the GUI thread through on_gui; the window must be hidden once
                   // it returns.
                   driver.on_gui([&] { form.close(); });
                   EXPECT_FALSE(IsWindowVisible(window));
                 });
}

TEST_F(GuiApplication, AFailingHandlerIsShownWithItsTextAndASilentAbortShowsNothing) {
  auto& form = application.CreateForm<ButtonsForm>();
  // One modal showing covers three paths in turn: a thrown error shown with its text, a silent
  // abort showing nothing, and the Alt mnemonic reaching the same handler.
  GuiDriver::run([&] { form.show_modal(); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Botões"), nullptr);
                   driver.click(form.fails.handle());
                   ASSERT_NE(driver.message_box(L"Erro"), nullptr);
                   EXPECT_EQ(driver.message_box_text(L"Erro"),
                             "Falha no relatório: conexão perdida");
                   driver.screenshot(driver.message_box(L"Erro"), "application_error");
                   driver.close_message_box(L"Erro");

                   driver.click(form.aborts.handle());
                   driver.settle();
                   EXPECT_EQ(driver.message_box(L"", 0), nullptr);

                   driver.press('F', {.alt = true});  // the mnemonic runs the same handler
                   EXPECT_NE(driver.message_box(L"Erro"), nullptr);
                   driver.close_message_box(L"Erro");
                   driver.click(form.quits.handle());
                   EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(form.handle()); }));
                 });
  // show_modal has returned by now, and the form it showed is hidden.
  EXPECT_FALSE(IsWindowVisible(form.handle()));
}

// A form whose creation handler fails, or aborts, after noting that it ran.
struct FailingCreationForm : Form {
  // The handler first records whether the child edit already has a window, then throws. silent
  // chooses between SilentAbort and a runtime_error.
  explicit FailingCreationForm(bool silent) {
    set_caption("Criação");
    on_create = [this, silent] {
      built_before_handler = edit.handle() != nullptr;
      if (silent) throw SilentAbort();
      throw std::runtime_error("Falha ao criar a tela: tabela inexistente");
    };
  }
  Edit edit{*this, {10, 10, 100, 21}};
  bool built_before_handler = false;
};

// The creation handler's error box must appear before the form is visible. Once the box is
// dismissed, creation must go on and show the form, and the application must still own it.
TEST_F(GuiApplication, ACreationHandlersFailureIsShownAndCreationGoesOn) {
  FailingCreationForm* form = nullptr;
  GuiDriver::run(
      [&] {
        form = &application.CreateForm<FailingCreationForm>(false);
        form->show_modal();
      },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.message_box(L"Erro"), nullptr);
        EXPECT_EQ(driver.message_box_text(L"Erro"), "Falha ao criar a tela: tabela inexistente");
        EXPECT_FALSE(IsWindowVisible(FindWindowW(window_class::kForm, L"Criação")))
            << "the form is shown only after its creation";
        // Enter dismisses the error box; only after that does the form appear.
        driver.press(VK_RETURN);
        HWND window = driver.wait_for_window(window_class::kForm, L"Criação");
        ASSERT_NE(window, nullptr) << "creation went on and the form was shown";
        driver.on_gui([&] { form->close(); });
      });
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->built_before_handler);
  EXPECT_TRUE(application.owns(*form));

  // A silent abort in the handler shows nothing, and the form is still created and shown.
  form = nullptr;
  GuiDriver::run(
      [&] {
        form = &application.CreateForm<FailingCreationForm>(true);
        form->show_modal();
      },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Criação"), nullptr);
        EXPECT_EQ(driver.message_box(L"", 0), nullptr);
        driver.on_gui([&] { form->close(); });
      });
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->built_before_handler);
}

// While the form is modal the host is disabled and the form is active. A failed handler must not
// end the modal state. After Sair the host is enabled again and regains the activation, and
// show_modal returns mrCancel because no handler set a result.
TEST_F(GuiApplication, AModalFormDisablesTheHostsWindowUntilItCloses) {
  HostWindow host;
  auto& form = application.CreateForm<ButtonsForm>();
  int result = -1;
  GuiDriver::run(
      [&] { result = form.show_modal(); },
      [&](GuiDriver& driver) {
        HWND window = driver.wait_for_window(window_class::kForm, L"Botões");
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(IsWindowEnabled(host.handle));
        EXPECT_EQ(driver.active_window(), window);
        driver.click(form.fails.handle());
        ASSERT_NE(driver.message_box(L"Erro"), nullptr);
        driver.close_message_box(L"Erro");
        EXPECT_FALSE(IsWindowEnabled(host.handle)) << "a failed handler leaves the form modal";
        EXPECT_TRUE(IsWindowEnabled(window));
        driver.click(form.quits.handle());
        EXPECT_TRUE(driver.wait_until([&] { return IsWindowEnabled(host.handle) != 0; }));
        EXPECT_TRUE(driver.wait_until([&] { return GetActiveWindow() == host.handle; }))
            << "the activation goes back to the host";
      });
  EXPECT_EQ(result, mrCancel);
}

TEST_F(GuiApplication, AModalShowingEndsWithTheResultAHandlerSets) {
  auto& form = application.CreateForm<ButtonsForm>();
  // The aborts button is rebound here: setting a modal result from a handler must end the showing
  // with that result and hide the form.
  form.aborts.on_click = [&](Control&) { form.set_modal_result(mrOk); };
  int result = -1;
  GuiDriver::run([&] { result = form.show_modal(); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Botões"), nullptr);
                   driver.click(form.aborts.handle());
                   EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(form.handle()); }));
                 });
  EXPECT_EQ(result, mrOk);
}

// No GuiDriver is used: on_show throws inside show_modal, and the exception must reach this caller
// directly. The modal state must also be undone, meaning the host is enabled, the form is hidden
// and modal() is false.
TEST_F(GuiApplication, AFailureWhileAModalFormShowsReachesTheCallerAndReenablesTheHost) {
  HostWindow host;
  auto& form = application.CreateForm<ButtonsForm>();
  form.on_show = [] { throw std::runtime_error("a lista de linhas não abriu"); };
  EXPECT_THROW(form.show_modal(), std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(host.handle));
  EXPECT_FALSE(IsWindowVisible(form.handle()));
  EXPECT_FALSE(form.modal());
}

// show returns at once, so Tab, Enter and the menu shortcut must work on a loop the library does
// not run. The host stays enabled throughout.
TEST_F(GuiApplication, AModelessFormGetsTabEnterAndShortcutsOnTheHostsOwnLoop) {
  HostWindow host;
  struct Screen : TCF_Global_Form7 {
    Screen() {
      set_caption("Sem modal");
      // The shortcuts of a popup menu act only once it is attached, as the base forms test shows,
      // so the screen attaches it here.
      set_popup_menu(&menu);
      marker.on_click = [this](MenuItem&) { last.set_text("atalho"); };
    }
    Edit first{*this, {10, 50, 100, 21}};
    Edit second{*this, {10, 80, 100, 21}};
    Edit last{*this, {10, 110, 100, 21}};
    // The key and flag are pressed below as Ctrl+K, which writes "atalho" into the last edit.
    MenuItem marker{"&Marca", {'K', true}};
    PopupMenu menu{&marker};
  };
  auto& form = application.CreateForm<Screen>();
  // The GUI side shows the form and returns: the harness's plain loop stands for the host's.
  GuiDriver::run([&] { form.show(); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Sem modal"), nullptr);
                   EXPECT_TRUE(IsWindowEnabled(host.handle)) << "modeless: the host stays usable";
                   ASSERT_TRUE(driver.wait_until([&] { return form.first.focused(); }));
                   driver.type(L"7");
                   driver.press(VK_TAB);
                   driver.settle();
                   EXPECT_EQ(driver.focus(), form.second.handle());
                   driver.press(VK_RETURN);
                   driver.settle();
                   EXPECT_EQ(driver.focus(), form.last.handle());
                   driver.press('K', {.ctrl = true});
                   driver.settle();
                   EXPECT_EQ(driver.text(form.last.handle()), "atalho");
                   // The "7" typed before Tab is still all the first edit holds, so neither Tab
                   // nor Enter typed anything.
                   EXPECT_EQ(driver.text(form.first.handle()), "7");
                   driver.on_gui([&] { form.close(); });
                 });
}

TEST_F(GuiApplication, TheHourglassShowsWhileWorkRunsAndGoesAlsoAfterAFailure) {
  auto& form = application.CreateForm<ButtonsForm>();
  GuiDriver::run([&] { form.show_modal(); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Botões"), nullptr);
                   driver.click(form.busy.handle());
                   const auto started = [&] { return form.busy_started.load(); };
                   // Polls without on_gui, 10 ms per round for up to 6000 rounds. That is 60 s,
                   // the same limit as the handler's own wait.
                   for (int i = 0; i < 6000 && !started(); ++i)
                     Sleep(10);  // the GUI thread is busy: no on_gui
                   ASSERT_TRUE(started());
                   EXPECT_EQ(form.cursor_while_busy.load(), LoadCursorW(nullptr, IDC_WAIT))
                       << "the hourglass while the handler works";
                   // Releases the handler. Its HourglassCursor then goes out of scope and the
                   // arrow is expected back.
                   SetEvent(form.release_busy);
                   driver.settle();
                   EXPECT_TRUE(cursor_is(driver, IDC_ARROW));
                   driver.click(form.busy_fails.handle());
                   ASSERT_NE(driver.message_box(L"Erro"), nullptr);
                   driver.close_message_box(L"Erro");
                   driver.move_mouse(form.handle(), {200, 60});
                   driver.settle();
                   EXPECT_TRUE(cursor_is(driver, IDC_ARROW))
                       << "the hourglass is gone after the failure";
                   // Read on the GUI thread: the application's busy state must have unwound along
                   // with the exception.
                   driver.on_gui([&] { EXPECT_FALSE(application.busy()); });
                   driver.click(form.quits.handle());
                   EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(form.handle()); }));
                 });
}

// With the mouse resting on the fails button, the application's tooltip shows the hint set in
// ButtonsForm, read back through the tooltip's current tool.
TEST_F(GuiApplication, AHintShowsWhileTheMouseRestsOnItsControl) {
  auto& form = application.CreateForm<ButtonsForm>();
  GuiDriver::run(
      [&] { form.show_modal(); },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Botões"), nullptr);
        driver.move_mouse(form.fails.handle(), {30, 10});
        driver.move_mouse(form.fails.handle(), {32, 12});
        ASSERT_TRUE(driver.wait_until([&] { return IsWindowVisible(application.tooltip()) != 0; }));
        std::wstring text(256, L'\0');
        TTTOOLINFOW tool{};
        // The V2 size is used, and lpszText points at a 256-character buffer that the tooltip
        // fills with the current tool's text.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.lpszText = text.data();
        // Sent on the GUI thread, which owns the tooltip window.
        driver.on_gui([&] {
          SendMessageW(application.tooltip(), TTM_GETCURRENTTOOLW, 0,
                       reinterpret_cast<LPARAM>(&tool));
        });
        EXPECT_EQ(narrow(text.c_str()), "Exibir o relatório em vídeo");
        driver.screenshot(form.handle(), "application_hint");
        driver.click(form.quits.handle());
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(form.handle()); }));
      });
}

}  // namespace
}  // namespace calha::win32
