// The two base forms under Wine: their stored layout, Enter through edits and grid columns, the
// report buttons and what their shortcuts do.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/silent_abort.h"
#include "report/data_pipeline.h"
#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/data_grid.h"
#include "win32/date_edit.h"
#include "win32/edit.h"
#include "win32/screens/global_form7.h"
#include "win32/screens/preview_window.h"
#include "win32/screens/print_form7_window.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

// The window rectangle is in screen coordinates. MapWindowPoints converts its two corners into the
// parent's client coordinates, and the result is returned as x, y, width, height. For example, a
// child at screen (105, 240) to (170, 266), in a parent whose client origin is at screen (100,
// 200), gives {5, 40, 65, 26}.
Bounds client_bounds(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Three columns and two rows, which is enough for Enter to step through columns 0, 1 and 2 and
// wrap, while two rows show that the row stays put.
DataSet three_columns() {
  ResultSet r;
  r.columns = {{"LOTE", Value::Kind::Int32},
               {"BRINCO", Value::Kind::WideText},
               {"SITUACAO", Value::Kind::WideText}};
  r.rows = {{Value::int32(1), Value::wide_text("BR001"), Value::wide_text("Conforme")},
            {Value::int32(1), Value::wide_text("BR002"), Value::wide_text("Não Conforme")}};
  return DataSet(std::move(r));
}

// A screen on the base form: two edits, a grid and a last edit, in that tab order.
struct EnterScreen : TCF_Global_Form7 {
  EnterScreen() {
    set_caption("Tela de teste");
    grid.set_data_set(&animals);
  }
  Edit first{*this, {20, 50, 120, 21}};
  // A multi-line edit, used to check that Enter moves on here too instead of starting a new line.
  Edit notes{*this, {20, 80, 120, 54}, Edit::Lines::Multi};
  DataSet animals = three_columns();
  DataGrid grid{*this, {160, 50, 300, 120}};
  Edit last{*this, {20, 190, 120, 21}};
};

class GuiBaseForms : public ::testing::Test {
 protected:
  TApplication application{library_module()};
};

// The base form must open with a 615 by 335 client area, a fixed border with caption and system
// menu, centred on the screen. Its toolbar panels must sit at the stored bounds, be white, and use
// the stored font and key preview.
TEST_F(GuiBaseForms, GlobalFormHasTheStoredLayout) {
  auto& form = application.CreateForm<TCF_Global_Form7>();
  GuiDriver::run(
      [&] { form.show_modal(); },
      [&](GuiDriver& driver) {
        HWND window = driver.wait_for_window(window_class::kForm, L"<Inserir um Título>");
        ASSERT_NE(window, nullptr);
        RECT client, frame;
        GetClientRect(window, &client);
        GetWindowRect(window, &frame);
        EXPECT_EQ(client.right, 615);
        EXPECT_EQ(client.bottom, 335);
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_THICKFRAME | WS_CAPTION | WS_SYSMENU),
                  WS_CAPTION | WS_SYSMENU)
            << "single, fixed border";
        const int screen_width = GetSystemMetrics(SM_CXSCREEN);
        const int screen_height = GetSystemMetrics(SM_CYSCREEN);
        // If the frame is centred, left + right equals the screen width. For example, a 627-pixel
        // frame on a 1024-pixel screen gives left 198 and right 825, so the sum is 1023; the
        // tolerance of 1 absorbs that rounding.
        EXPECT_NEAR(frame.left + frame.right, screen_width, 1) << "centred";
        EXPECT_NEAR(frame.top + frame.bottom, screen_height, 1) << "centred";
        // Each control's bounds are given in its own parent's client coordinates. ToolBar1 starts
        // at y 5, right below the 5-pixel top panel, and the separator's bounds are relative to
        // its own parent.
        const std::pair<Control*, Bounds> layout[] = {
            {&form.Panel_ToolBar, {0, 0, 615, 37}},   {&form.Panel_TopToolBar, {0, 0, 615, 5}},
            {&form.ToolBar1, {0, 5, 615, 30}},        {&form.Bevel_Panel, {0, 34, 615, 3}},
            {&form.Panel_Separator_1, {4, 0, 1, 26}},
        };
        for (const auto& [control, bounds] : layout)
          EXPECT_EQ(client_bounds(control->handle()), bounds);
        // Colours, font and key_preview are read on the GUI thread, which owns the form.
        driver.on_gui([&] {
          for (Control* white : {static_cast<Control*>(&form.Panel_ToolBar),
                                 static_cast<Control*>(&form.Panel_TopToolBar),
                                 static_cast<Control*>(&form.ToolBar1),
                                 static_cast<Control*>(&form.Panel_Separator_1)})
            EXPECT_EQ(white->color(), RGB(255, 255, 255));
          EXPECT_EQ(form.color(), GetSysColor(COLOR_BTNFACE));
          EXPECT_EQ(form.font(), ControlFont::points("MS Sans Serif", 8));
          EXPECT_TRUE(form.key_preview);
        });
        driver.screenshot(window, "TCF_Global_Form7");
        driver.on_gui([&] { form.close(); });
      });
}

// Enter moves through the tab order without typing anything, including out of a multi-line box.
// Inside the grid, Enter steps through the columns and wraps, never leaving the grid or changing
// the row. Tab and Shift+Tab still leave the grid and come back to it.
TEST_F(GuiBaseForms, EnterMovesToTheNextControlAndThroughTheGridsColumns) {
  auto& form = application.CreateForm<EnterScreen>();
  GuiDriver::run(
      [&] { form.show_modal(); },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Tela de teste"), nullptr);
        ASSERT_TRUE(driver.wait_until([&] { return form.first.focused(); }))
            << "the first control in tab order has the focus";
        driver.type(L"12");
        driver.press(VK_RETURN);
        driver.settle();
        EXPECT_EQ(driver.focus(), form.notes.handle());
        EXPECT_EQ(driver.text(form.first.handle()), "12") << "Enter typed nothing";
        driver.type(L"ab");
        driver.press(VK_RETURN);
        driver.settle();
        EXPECT_EQ(driver.focus(), form.grid.handle()) << "Enter in a multi-line box moves on too";
        EXPECT_EQ(driver.text(form.notes.handle()), "ab");
        std::vector<int> columns;
        // The column is recorded before each of four presses. With three columns this gives 0, 1,
        // 2 and then 0 again.
        for (int i = 0; i < 4; ++i) {
          driver.on_gui([&] { columns.push_back(form.grid.selected_column()); });
          driver.press(VK_RETURN);
          driver.settle();
        }
        EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 0})) << "the last column wraps to the first";
        EXPECT_EQ(driver.focus(), form.grid.handle()) << "Enter stays in the grid";
        driver.on_gui([&] { EXPECT_EQ(form.animals.rec_no(), 0u) << "the row does not change"; });
        driver.press(VK_TAB);
        driver.settle();
        EXPECT_EQ(driver.focus(), form.last.handle());
        driver.press(VK_TAB, {.shift = true});
        driver.settle();
        EXPECT_EQ(driver.focus(), form.grid.handle());
        driver.press(VK_RETURN);
        driver.screenshot(driver.active_window(), "base_form_screen");
        driver.on_gui([&] { form.close(); });
      });
}

// A report screen's presenter on the platform-free base: both buttons bound to one handler that
// tells them apart by the sender, as the stored layouts bind them; the test decides what else the
// handler does.
struct ReportPresenter : calha::TCF_Print_Form7 {
  ReportPresenter(PrintFormView& view, std::vector<std::string>& events)
      : calha::TCF_Print_Form7(view), events(events) {
    B_Visualiza.OnClick = [this](calha::SpeedButton& Sender) { B_VisualizaClick(Sender); };
    B_Imprime.OnClick = B_Visualiza.OnClick;
    FormCreate();
  }
  void B_VisualizaClick(calha::SpeedButton& Sender) {
    events.push_back(&Sender == &B_Visualiza ? "visualiza" : "imprime");
    // during lets each test make the action fail, abort silently, open a preview, or run a nested
    // message loop.
    if (during) during();
  }
  // This reference points at the screen's events, which are declared before the presenter and so
  // already exist when the presenter is built.
  std::vector<std::string>& events;
  std::function<void()> during;
};

// A report screen's window: a line box whose leave handling an action must see first, a date, a
// button bound to B_ConfiguraClick and one bound to ToolButton6Click, as screens may bind them.
struct ReportScreen : PrintForm7Window {
  // bind hands the view the presenter, which as a member is already constructed when this body
  // runs. The line box's leave handler logs "saiu: " plus the line's text, so every log shows
  // whether the focus left before the action ran.
  ReportScreen() {
    set_caption("Relatório de teste");
    bind(presenter);
    line.on_exit = [this](Control&) { events.push_back("saiu: " + line.text()); };
    // The counter rises only after B_ConfiguraClick has returned, which is what the print dialog
    // test waits for.
    configura.on_click = [this](Control& Sender) {
      B_ConfiguraClick(Sender);
      ++configured;
    };
    sai.on_click = [this](Control& Sender) { ToolButton6Click(Sender); };
  }
  std::vector<std::string> events;
  int configured = 0;  // times B_ConfiguraClick returned
  Edit line{*this, {20, 60, 100, 21}};
  DateEdit date{*this, {20, 90, 100, 21}};
  SpeedButtonWindow configura{*this, {200, 60, 80, 26}, "&Configura"};
  SpeedButtonWindow sai{*this, {200, 90, 80, 26}, "Sai"};
  ReportPresenter presenter{*this, events};
};

using Events = std::vector<std::string>;

// The print base form must open at 481 by 199 with only a system menu and a fixed size. Its three
// speed buttons must have the stored bounds, captions, hints and bold navy font and never take the
// focus, and its popup menu must list the three actions with their shortcuts while attached to no
// control.
TEST_F(GuiBaseForms, PrintFormHasTheStoredLayout) {
  auto& form = application.CreateForm<PrintForm7Window>();
  GuiDriver::run(
      [&] { form.show_modal(); },
      [&](GuiDriver& driver) {
        HWND window = driver.wait_for_window(window_class::kForm, L"Relatorio");
        ASSERT_NE(window, nullptr);
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 481);
        EXPECT_EQ(client.bottom, 199);
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) &
                      (WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
                  WS_SYSMENU)
            << "system menu only, fixed size";
        const struct {
          SpeedButtonWindow& button;
          Bounds bounds;
          const char *caption, *hint;
        } buttons[] = {
            {form.B_Visualiza, {5, 0, 65, 26}, "&Visualiza", "Exibir o relatório em vídeo"},
            {form.B_Imprime, {70, 0, 65, 26}, "&Imprime", "Imprimir o relatório"},
            {form.B_Sair, {143, 0, 65, 26}, "&Sair", "Fechar a janela"},
        };
        for (const auto& b : buttons) {
          EXPECT_EQ(client_bounds(b.button.handle()), b.bounds) << b.caption;
          EXPECT_EQ(driver.text(b.button.handle()), b.caption);
          driver.on_gui([&] {
            EXPECT_EQ(b.button.hint(), b.hint);
            EXPECT_EQ(b.button.font(), ControlFont::points("MS Sans Serif", 8, true, kNavy));
            EXPECT_FALSE(b.button.can_focus()) << "speed buttons leave the focus alone";
          });
        }
        driver.on_gui([&] {
          std::vector<std::string> items;
          // Each item is shown as its caption plus the shortcut text when it has a key; the
          // separator appears as "-".
          for (const MenuItem* item : form.Print_PopupMenu.items())
            items.push_back(item->caption +
                            (item->shortcut.key ? " " + item->shortcut.text() : ""));
          EXPECT_EQ(items, (Events{"&Visualiza Ctrl+I", "&Imprime Ctrl+P", "-", "&Sair Ctrl+F4"}));
          // A std::function so that the lambda can call itself, searching every control and its
          // children for any attached popup menu.
          const std::function<bool(Control&)> attached = [&](Control& c) {
            if (c.popup_menu()) return true;
            for (Control* child : c.children_in_tab_order())
              if (attached(*child)) return true;
            return false;
          };
          EXPECT_FALSE(attached(form)) << "the base attaches the menu to nothing";
        });
        driver.move_mouse(form.B_Visualiza.handle(), {30, 12});
        // The result is not checked; the wait only lets the hint appear in the screenshot.
        driver.wait_until([&] { return IsWindowVisible(application.tooltip()) != 0; });
        driver.screenshot(window, "TCF_Print_Form7");
        driver.click(form.B_Sair.handle());
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(window); })) << "Sair closes";
      });
}

TEST_F(GuiBaseForms, ReportButtonsRunTheGuardedHandlersOnceTheFocusHasLeft) {
  auto& screen = application.CreateForm<ReportScreen>();
  GuiDriver::run([&] { screen.show_modal(); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Relatório de teste"),
                             nullptr);
                   ASSERT_TRUE(driver.wait_until([&] { return screen.line.focused(); }));
                   driver.type(L"12");
                   driver.click(screen.B_Visualiza.handle());
                   driver.settle();
                   driver.press('I', {.alt = true});
                   driver.settle();
                   driver.on_gui([&] {
                     EXPECT_EQ(screen.events, (Events{"saiu: 12", "visualiza", "imprime"}));
                     screen.events.clear();
                   });
                   driver.screenshot(driver.active_window(), "report_screen_on_print_form");
                   driver.click(screen.sai.handle());  // ToolButton6Click
                   EXPECT_TRUE(driver.wait_until([&] { return !screen.visible(); }));
                 });
}

// during runs a nested message loop until finish is set, so clicks and shortcuts arrive while the
// first action is still running. They must be dropped before reaching the handler, since the
// events hold a single "visualiza".
TEST_F(GuiBaseForms, ASecondRequestWhileAnActionRunsIsDropped) {
  auto& screen = application.CreateForm<ReportScreen>();
  bool running = false, finish = false;
  screen.presenter.during = [&] {  // an action that lets window messages through while it works
    // Guards against during being entered again while its own loop is still running.
    if (running) return;
    running = true;
    // ProcessMessages dispatches whatever is pending and WaitMessage blocks until more arrives.
    // The on_gui call that sets finish is itself delivered through this loop, which then ends.
    while (!finish) {
      application.ProcessMessages();
      WaitMessage();
    }
    running = false;
  };
  GuiDriver::run(
      [&] { screen.show_modal(); },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Relatório de teste"), nullptr);
        driver.click(screen.B_Visualiza.handle());
        ASSERT_TRUE(driver.wait_until([&] { return running; }));
        driver.click(screen.B_Imprime.handle());
        driver.press('V', {.alt = true});
        driver.settle();
        driver.on_gui([&] {
          // The line box was empty, hence "saiu: " with no text.
          EXPECT_EQ(screen.events, (Events{"saiu: ", "visualiza"})) << "both dropped, silently";
          finish = true;
        });
        EXPECT_TRUE(driver.wait_until([&] { return !running; }));
        driver.click(screen.B_Imprime.handle());
        EXPECT_TRUE(driver.wait_until([&] { return screen.events.back() == "imprime"; }))
            << "idle again";
        driver.click(screen.B_Sair.handle());
      });
}

// A thrown error is shown with its text and a silent abort shows nothing; in both cases the guard
// must return to idle, so the later click still runs.
TEST_F(GuiBaseForms, AFailingHandlerIsShownAndLeavesTheGuardIdle) {
  auto& screen = application.CreateForm<ReportScreen>();
  screen.presenter.during = [] { throw std::runtime_error("ORA-03113: fim de arquivo no canal"); };
  GuiDriver::run(
      [&] { screen.show_modal(); },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Relatório de teste"), nullptr);
        driver.click(screen.B_Visualiza.handle());
        EXPECT_EQ(driver.message_box_text(L"Erro"), "ORA-03113: fim de arquivo no canal");
        driver.close_message_box(L"Erro");
        driver.on_gui([&] { screen.presenter.during = [] { throw SilentAbort(); }; });
        driver.click(screen.B_Imprime.handle());
        driver.settle();
        EXPECT_EQ(driver.message_box(L"", 0), nullptr) << "a silent abort";
        driver.on_gui([&] { screen.presenter.during = nullptr; });
        driver.click(screen.B_Visualiza.handle());
        driver.settle();
        driver.on_gui([&] {  // the focus came back to the line box with the message box's closing
          EXPECT_EQ(screen.events,
                    (Events{"saiu: ", "visualiza", "saiu: ", "imprime", "visualiza"}));
        });
        driver.click(screen.B_Sair.handle());
      });
}

// The date typed but not yet taken over must be checked before the action runs. 31/02/2024 fails,
// the action does not run, and the focus returns to the date. Typing 29 at the start then gives
// 29/02/2024, a valid date because 2024 is a leap year, and the action follows the date's leave.
TEST_F(GuiBaseForms, ADateStillBeingTypedIsTakenOverBeforeTheAction) {
  auto& screen = application.CreateForm<ReportScreen>();
  GuiDriver::run(
      [&] { screen.show_modal(); },
      [&](GuiDriver& driver) {
        ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Relatório de teste"), nullptr);
        // Set on the GUI thread; clearing the events drops the line box's leave caused by
        // set_focus.
        driver.on_gui([&] {
          screen.date.on_exit = [&](Control&) {
            screen.events.push_back("data: " + screen.date.date()->format_date());
          };
          screen.date.set_focus();
          screen.events.clear();
        });
        driver.type(L"31022024");
        driver.click(screen.B_Visualiza.handle());
        EXPECT_EQ(driver.message_box_text(L"Erro"), "'31/02/2024' não é uma data válida.");
        driver.close_message_box(L"Erro");
        driver.on_gui([&] { EXPECT_TRUE(screen.events.empty()) << "the action ended first"; });
        EXPECT_TRUE(driver.wait_until([&] { return screen.date.focused(); }));
        driver.press(VK_HOME);
        driver.type(L"29");
        driver.press('V', {.alt = true});
        driver.settle();
        driver.on_gui([&] { EXPECT_EQ(screen.events, (Events{"data: 29/02/2024", "visualiza"})); });
        driver.click(screen.B_Sair.handle());
      });
}

TEST_F(GuiBaseForms, TheMenusShortcutsDoNothingUntilAScreenAttachesIt) {
  auto& screen = application.CreateForm<ReportScreen>();
  GuiDriver::run([&] { screen.show_modal(); },
                 [&](GuiDriver& driver) {
                   HWND window = driver.wait_for_window(window_class::kForm, L"Relatório de teste");
                   ASSERT_NE(window, nullptr);
                   ASSERT_TRUE(driver.wait_until([&] { return screen.line.focused(); }));
                   driver.press('I', {.ctrl = true});
                   driver.press('P', {.ctrl = true});
                   driver.press(VK_F4, {.ctrl = true});
                   driver.settle();
                   driver.on_gui([&] { EXPECT_TRUE(screen.events.empty()); });
                   EXPECT_TRUE(IsWindowVisible(window));
                   driver.on_gui([&] { screen.set_popup_menu(&screen.Print_PopupMenu); });
                   driver.press('I', {.ctrl = true});
                   driver.press('P', {.ctrl = true});
                   driver.settle();
                   driver.on_gui([&] {
                     // The first action takes the focus from the line box, so its leave is logged
                     // before "visualiza".
                     EXPECT_EQ(screen.events, (Events{"saiu: ", "visualiza", "imprime"}));
                   });
                   driver.press(VK_F4, {.ctrl = true});
                   EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(window); }))
                       << "Sair1";
                 });
}

// Configura must bring up a system dialog of the standard dialog class; the test only checks that
// such a window shows, not which one.
TEST_F(GuiBaseForms, ConfiguraRunsThePrintDialog) {
  auto& screen = application.CreateForm<ReportScreen>();
  GuiDriver::run([&] { screen.show_modal(); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Relatório de teste"),
                             nullptr);
                   driver.click(screen.configura.handle());
                   // The print dialog, or under Wine without a printer the system's note that one
                   // is needed.
                   HWND dialog = driver.wait_for_window(test::kDialogClass, L"");
                   ASSERT_NE(dialog, nullptr);
                   driver.screenshot(dialog, "print_dialog");
                   // Escape whatever dialog the system shows until B_ConfiguraClick has returned.
                   EXPECT_TRUE(driver.wait_until([&] {
                     // More than one dialog may appear, so IDCANCEL is posted to each visible one
                     // until the handler has returned.
                     if (screen.configured) return true;
                     if (HWND shown = FindWindowW(test::kDialogClass, nullptr);
                         shown && IsWindowVisible(shown))
                       PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
                     return false;
                   }));
                   driver.click(screen.B_Sair.handle());
                 });
}

// The rows of a report, none: Preview's contract does not read them.
struct NoRows : DataPipeline {
  std::size_t record_count() const override { return 0; }
  std::optional<std::size_t> field_index(std::string_view) const override { return {}; }
  const Value& value(std::size_t, std::size_t) const override { throw std::logic_error("none"); }
  void go_to(std::size_t) override {}
};

// Stands for the preview window: shows itself modally and notes what Execute was given.
struct FakePreview : PreviewWindow {
  FakePreview() {
    set_caption("Visualização");
    set_client_size(300, 100);
  }
  void Execute(Report& report) override {
    shown = &report;
    shown_as_shared = CF_Preview7 == this;
    show_modal();
    if (fail) throw std::runtime_error("Falha ao gerar o relatório");
  }
  static inline Report* shown = nullptr;
  static inline bool shown_as_shared = false;
  static inline bool fail = false;
};

// Both passes, succeeding and failing, must show the preview modally over the screen as the shared
// CF_Preview7 owned by the application. Each pass must then destroy the window, reset CF_Preview7
// to null and enable the screen again. The failing pass must also show its error.
TEST_F(GuiBaseForms, PreviewShowsTheReportModallyAndReleasesTheWindowAfterwards) {
  NoRows rows;
  Report report(rows);
  auto& screen = application.CreateForm<ReportScreen>();
  // The factory returns a form created and owned by this test's application.
  PreviewWindow::create = [&]() -> PreviewWindow& { return application.CreateForm<FakePreview>(); };
  screen.presenter.during = [&] { screen.Preview(screen.B_Visualiza, report); };
  GuiDriver::run([&] { screen.show_modal(); },
                 [&](GuiDriver& driver) {
                   HWND window = driver.wait_for_window(window_class::kForm, L"Relatório de teste");
                   ASSERT_NE(window, nullptr);
                   for (bool fail : {false, true}) {
                     driver.on_gui([&] { FakePreview::fail = fail; });
                     driver.click(screen.B_Visualiza.handle());
                     HWND preview = driver.wait_for_window(window_class::kForm, L"Visualização");
                     ASSERT_NE(preview, nullptr);
                     EXPECT_FALSE(IsWindowEnabled(window)) << "modal";
                     driver.on_gui([&] {
                       EXPECT_EQ(FakePreview::shown, &report);
                       EXPECT_TRUE(FakePreview::shown_as_shared);
                       EXPECT_TRUE(application.owns(*CF_Preview7));
                     });
                     // Posted rather than sent, so the test thread does not wait while the
                     // preview's modal showing ends and Execute may throw.
                     PostMessageW(preview, WM_CLOSE, 0, 0);
                     if (fail) {
                       EXPECT_EQ(driver.message_box_text(L"Erro"), "Falha ao gerar o relatório");
                       driver.close_message_box(L"Erro");
                     }
                     EXPECT_TRUE(driver.wait_until([&] { return !IsWindow(preview); }))
                         << "released" << (fail ? " after the failure" : "");
                     driver.on_gui([&] { EXPECT_EQ(CF_Preview7, nullptr); });
                     EXPECT_TRUE(IsWindowEnabled(window));
                   }
                   driver.click(screen.B_Sair.handle());
                 });
  // Reset so that no later test uses a factory that captures this test's application.
  PreviewWindow::create = nullptr;
}

}  // namespace
}  // namespace calha::win32
