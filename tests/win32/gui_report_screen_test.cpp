// The report screen's window as the export opens it, on a plant database reached through ODBC
// (gui_plant.sh: lines 1 and 2 of company 1, lots 1 and 2 of each company on 14/12/2026): its
// layout, tab order and first contents (screenshot TF_RRastreabilidade_CalhaSangria.png), the
// export's modal and modeless cases against a window of the host's, and the screen's own edge
// cases that need the window. The suite starts the library once and ends it last.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "data/query.h"
#include "library/library_entry.h"
#include "session/global_library.h"
#include "tests/support/environment.h"
#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/printer_device.h"
#include "win32/screens/rrastreabilidade_calha_sangria_window.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::environment;
using test::GuiDriver;
using Texts = std::vector<std::string>;

constexpr const wchar_t* kCaption = L"Relatório de Calha de Sangria";

// Returns a window's rectangle in its parent's client coordinates. GetWindowRect gives screen
// coordinates, and MapWindowPoints converts both corners. Example: a control at screen (311,
// 266)–(664, 287), in a parent whose client origin is at screen (200, 200), yields {111, 66, 353,
// 21}.
Bounds client_bounds(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // The RECT is read as two POINTs, left/top and right/bottom, hence the count of 2; both corners
  // move together, so width and height are kept.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Waits for a form-class window with the report caption, then finds the Control behind its handle.
// It throws instead of returning, so a screen that never appears, or a handle owned by another
// kind of Control, fails the test with a message.
RRastreabilidadeCalhaSangriaWindow& screen_window(GuiDriver& driver) {
  HWND window = driver.wait_for_window(window_class::kForm, kCaption);
  if (!window) throw std::runtime_error("the report screen did not come");
  // dynamic_cast gives null when the Control behind the handle is not the report screen.
  auto* found = dynamic_cast<RRastreabilidadeCalhaSangriaWindow*>(Control::from_handle(window));
  if (!found) throw std::runtime_error("another window came");
  return *found;
}

// The thread's report screens that are shown, the active one first.
std::vector<RRastreabilidadeCalhaSangriaWindow*> shown_screens() {
  std::vector<RRastreabilidadeCalhaSangriaWindow*> screens;
  // The lambda captures nothing, so it converts to the enumeration callback; the vector's address
  // travels through the LPARAM.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        auto* screen =
            dynamic_cast<RRastreabilidadeCalhaSangriaWindow*>(Control::from_handle(window));
        // Handles with no report screen behind them, and hidden screens, are skipped.
        if (screen && IsWindowVisible(window))
          reinterpret_cast<std::vector<RRastreabilidadeCalhaSangriaWindow*>*>(found)->push_back(
              screen);
        // TRUE keeps the enumeration going over every window of the thread.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&screens));
  // stable_partition moves the active screen, if any, to the front and keeps enumeration order for
  // the rest; with no active screen in the list the order is unchanged.
  std::ranges::stable_partition(screens, [](auto* s) { return s->handle() == GetActiveWindow(); });
  return screens;
}

// PM_NOREMOVE only looks: a WM_QUIT in this thread's queue is reported but left there, so later
// checks still see it.
bool quit_posted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// Every test shares one library session: db_sync runs once with the stage settings' text before
// the first test, and only the last test ends the library.
class GuiReportScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library::db_sync(test::stage_settings().c_str()); }
};

// Opens the modal screen and checks its size, centring, border style, placement, labels, first
// values and tab cycle, then closes it with B_Sair.
TEST_F(GuiReportScreen, HasItsLayoutTabOrderAndFirstContents) {
  GuiDriver::run(
      [] { library::open_report(true); },
      [](GuiDriver& driver) {
        auto& screen = screen_window(driver);
        HWND window = screen.handle();
        RECT client, frame;
        GetClientRect(window, &client);
        GetWindowRect(window, &frame);
        EXPECT_EQ(client.right, 494);
        EXPECT_EQ(client.bottom, 316);
        // Centred means the frame's left is half of the screen width left over after the frame's
        // width, with integer division: a 1024-pixel screen and a 510-pixel frame give 257.
        EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2)
            << "centred";
        EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2);
        // Of the four style bits masked here, only WS_SYSMENU may be set: no sizing border, no
        // minimize box and no maximize box.
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) &
                      (WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
                  WS_SYSMENU)
            << "single border, system menu only";

        const struct {
          Control& control;
          Bounds bounds;  // a width or height of 0: the control's own
        } placed[] = {
            {screen.DBLookupComboBoxLinha, {111, 66, 353, 0}},
            {screen.cxDateEditDataAbate, {111, 91, 140, 21}},
            {screen.DBLookupComboBoxLote, {111, 116, 353, 0}},
            {screen.lblDestino, {47, 142, 0, 0}},
            {screen.edtDestinos, {111, 142, 81, 54}},
            {screen.b_pesquisaDestino, {193, 142, 23, 21}},
            {screen.lblDestinos, {218, 145, 0, 0}},
            {screen.rgSituacao, {111, 200, 204, 81}},
        };
        // A zero in the wanted bounds zeroes the shown value too, so that dimension drops out of
        // the comparison; the combo boxes are checked on left, top and width only.
        for (const auto& [control, wanted] : placed) {
          Bounds shown = client_bounds(control.handle());
          if (!wanted.width) shown.width = 0;
          if (!wanted.height) shown.height = 0;
          // The control's text is streamed so a failed comparison names the control.
          EXPECT_EQ(shown, wanted) << driver.text(control.handle());
        }
        // The right-aligned labels, sized to their text, end 4 pixels before their boxes.
        const struct {
          Label& label;
          int top;
        } right_aligned[] = {{screen.Label1, 70}, {screen.Label2, 95}, {screen.Label3, 120}};
        // Each label's right edge, left plus width, must be 107 whatever width its caption gives;
        // only the top and a positive width are checked besides.
        for (const auto& [label, top] : right_aligned) {
          const Bounds shown = client_bounds(label.handle());
          EXPECT_EQ(shown.top, top) << driver.text(label.handle());
          EXPECT_EQ(shown.left + shown.width, 107) << driver.text(label.handle());
          EXPECT_GT(shown.width, 0);
        }
        EXPECT_EQ(client_bounds(screen.B_Visualiza.handle()).left, 5) << "the inherited tool bar";

        // Control objects are read inside driver.on_gui; outside it the script goes only by
        // handles and driver.text.
        driver.on_gui([&] {
          EXPECT_EQ(screen.Label1.caption(), "Linha Produção");
          EXPECT_EQ(screen.Label2.caption(), "Data do Abate");
          EXPECT_EQ(screen.Label3.caption(), "Lote");
          EXPECT_EQ(screen.lblDestino.caption(), "Procedência");
          EXPECT_EQ(screen.lblDestinos.caption(), "<Todos>");
          EXPECT_EQ(screen.lblDestinos.font(),
                    ControlFont::points("MS Sans Serif", 8, true, kNavy));
          EXPECT_EQ(screen.DBLookupComboBoxLinha.items(),
                    (Texts{"Abate Bovinos - Linha 1", "Abate Bovinos - Linha 2", "Abate",
                           "Abate Bovinos"}))
              << "the current company's active slaughter lines first";
          EXPECT_EQ(screen.DBLookupComboBoxLinha.text(), "Abate Bovinos - Linha 1");
          EXPECT_EQ(screen.DBLookupComboBoxLote.items(), (Texts{"< Todos >"})) << "no lot today";
          EXPECT_EQ(screen.DBLookupComboBoxLote.text(), "< Todos >");
          EXPECT_EQ(screen.cxDateEditDataAbate.date(), DateTime::today());
          // The situation group starts on index 2; button 1 is "Não Conforme", the one the
          // modeless test clicks.
          EXPECT_EQ(screen.rgSituacao.item_index(), 2);
          EXPECT_EQ(driver.text(screen.rgSituacao.button(1).handle()), "Não Conforme");
          EXPECT_EQ(screen.edtDestinos.text(), "");
        });
        driver.screenshot(window, "TF_RRastreabilidade_CalhaSangria");

        // The tab cycle is checked from the date box, so the focus must be there before the first
        // Tab.
        ASSERT_TRUE(driver.wait_until([&] { return screen.cxDateEditDataAbate.focused(); }))
            << "the date first";
        // The focus may sit in a child of a control, such as a radio group's button. IsChild
        // accepts any descendant, so either the control or something inside it counts.
        const auto focused_in = [&](Control& control) {
          HWND focus = driver.focus();
          return focus == control.handle() || IsChild(control.handle(), focus);
        };
        Control* const order[] = {&screen.DBLookupComboBoxLinha, &screen.rgSituacao,
                                  &screen.DBLookupComboBoxLote, &screen.edtDestinos,
                                  &screen.cxDateEditDataAbate};
        // settle lets each focus change land before the check; the last Tab must bring the focus
        // back to the date box, closing the cycle.
        for (Control* next : order) {
          driver.press(VK_TAB);
          driver.settle();
          EXPECT_TRUE(focused_in(*next)) << "Tab to " << driver.text(next->handle());
        }
        driver.click(screen.B_Sair.handle());
        // FindWindowW also finds hidden windows, so the wait passes only once the screen's window
        // is destroyed, not merely hidden.
        EXPECT_TRUE(driver.wait_until([&] { return !FindWindowW(window_class::kForm, kCaption); }))
            << "closed and destroyed";
      });
}

TEST_F(GuiReportScreen, ModalDisablesTheHostAndIsDestroyedWhenClosed) {
  // The host window exists before the screen opens, so the modal open has a window of the host's
  // to disable.
  test::HostWindow host;
  GuiDriver::run(
      [] { library::open_report(true); },
      [&](GuiDriver& driver) {
        const HWND screen = screen_window(driver).handle();
        EXPECT_FALSE(IsWindowEnabled(host.handle));
        // Alt+F4 takes the same close path as the close box.
        EXPECT_TRUE(driver.close_with_alt_f4(screen));  // the close box's command
        EXPECT_TRUE(driver.wait_until([&] { return !FindWindowW(window_class::kForm, kCaption); }));
      });
  // run has returned, so the modal screen has ended and the host must be usable again.
  EXPECT_TRUE(IsWindowEnabled(host.handle));
  // A modal close must leave no WM_QUIT for the host's own loop.
  EXPECT_FALSE(quit_posted());
}

TEST_F(GuiReportScreen, ModelessScreensReturnAtOnceLiveApartAndCloseWithoutEndingTheHost) {
  test::HostWindow host;
  // Counts the open_report calls that have returned; it is read on the GUI thread while both
  // screens are still open.
  int returned = 0;
  GuiDriver::run(
      [&] {
        // Queued for the host just before the first open, so the peek after it can tell whether
        // the open went through the pending messages.
        PostMessageW(host.handle, WM_APP, 0, 0);
        library::open_report(false);
        MSG pending;
        // A false result means the WM_APP message is no longer in the queue.
        EXPECT_FALSE(PeekMessageW(&pending, host.handle, WM_APP, WM_APP, PM_NOREMOVE))
            << "the screen's creation handles the messages already pending";
        ++returned;
        // The second open follows at once; returned reaches 2 only if neither call waited for its
        // screen to close.
        library::open_report(false);
        ++returned;
      },
      [&](GuiDriver& driver) {
        std::vector<RRastreabilidadeCalhaSangriaWindow*> screens;
        // Waits until both screens are shown and the first one in the list, the active one, really
        // holds the activation.
        ASSERT_TRUE(driver.wait_until([&] {
          screens = shown_screens();
          return screens.size() == 2 && GetActiveWindow() == screens[0]->handle();
        }));
        auto& top = *screens[0];
        auto& below = *screens[1];
        driver.on_gui([&] {
          EXPECT_EQ(returned, 2) << "both calls returned before anyone acted";
          EXPECT_TRUE(IsWindowEnabled(host.handle));
        });
        // Choosing button 1 on the top screen must change only that screen's presenter; the other
        // keeps index 2, the value every screen starts with.
        driver.click(top.rgSituacao.button(1).handle());
        driver.settle();
        driver.on_gui([&] {
          EXPECT_EQ(top.presenter().controls().situacao, 1);
          EXPECT_EQ(below.presenter().controls().situacao, 2) << "each screen its own";
        });
        // The handle is saved before the close, and the test then checks it with IsWindow instead
        // of touching the screen object.
        const HWND top_window = top.handle();
        driver.click(top.B_Sair.handle());
        ASSERT_TRUE(driver.wait_until([&] { return !IsWindow(top_window); }))
            << "a closed modeless screen is destroyed";
        driver.on_gui([&] {
          EXPECT_FALSE(quit_posted()) << "closing it never ends the host";
          EXPECT_TRUE(IsWindowVisible(below.handle()));
        });
        const HWND below_window = below.handle();
        // The remaining screen is brought to the foreground, and the script waits for a form with
        // the caption, before Alt+F4 is sent to it.
        driver.on_gui([&] { SetForegroundWindow(below_window); });
        ASSERT_NE(driver.wait_for_window(window_class::kForm, kCaption), nullptr);
        EXPECT_TRUE(driver.close_with_alt_f4(below_window));
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindow(below_window); }));
        // Neither modeless close may post WM_QUIT.
        driver.on_gui([&] { EXPECT_FALSE(quit_posted()); });
      });
}

// The preview windows of the thread that are shown.
int previews_shown() {
  // The counter travels through the LPARAM and is raised once for each visible match.
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        // Only the caption is matched, so a visible window of any class titled "Visualização"
        // counts.
        if (IsWindowVisible(window) && window_text(window) == "Visualização")
          ++*reinterpret_cast<int*>(found);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Types the stage's slaughter day into the date box, which has the focus when the screen opens,
// and leaves the box as it is.
void type_slaughter_day(GuiDriver& driver, RRastreabilidadeCalhaSangriaWindow& screen) {
  // The keys go to the focused window, so the script waits for the date box first. Home starts the
  // typing at the box's first position, so the eight digits fill day, month and year: 14, 12 and
  // 2026, which reads as 14/12/2026.
  ASSERT_TRUE(driver.wait_until([&] { return screen.cxDateEditDataAbate.focused(); }));
  driver.press(VK_HOME);
  driver.type(L"14122026");
}

TEST_F(GuiReportScreen, VisualizaTakesOverTheDateBeingTypedAndTheOriginLines) {
  GuiDriver::run(
      [] { library::open_report(true); },
      [](GuiDriver& driver) {
        auto& screen = screen_window(driver);
        type_slaughter_day(driver, screen);
        // The click comes while the date box still holds the focus, so the checks below show
        // whether the presenter took over the typed day.
        driver.click(screen.B_Visualiza.handle());  // the date box not left yet
        HWND preview = driver.wait_for_window(window_class::kForm, L"Visualização");
        ASSERT_NE(preview, nullptr);
        driver.on_gui([&] {
          // The presenter's date is the typed day, not today, which the box held when the screen
          // opened.
          EXPECT_EQ(screen.presenter().controls().data_abate, DateTime::from_date(2026, 12, 14));
          EXPECT_EQ(screen.DBLookupComboBoxLote.items().size(), 3u)
              << "the day's lots were listed before the report ran";
          // With the origin box empty, the origin filter is off (0) and the header list reads "<
          // Todas >".
          EXPECT_EQ(screen.presenter().filtrarProcedencia(), 0);
          EXPECT_EQ(screen.presenter().listaProcedenciaFiltro(), "< Todas >");
        });
        // A second request while the preview runs, queued so that a second preview, were it
        // shown, could not hold the script: the call after it runs in whatever loop is running.
        std::atomic<bool> second_request_handled{false};
        // Both calls are posted rather than run through on_gui, so a second preview could not
        // block the script; the flag is handled after the click in queue order.
        driver.post_to_gui([&] { screen.B_Visualiza.click(); });
        driver.post_to_gui([&] { second_request_handled = true; });
        ASSERT_TRUE(driver.wait_until([&] { return second_request_handled.load(); }));
        // Once the second click has been handled, only one preview may be visible.
        driver.on_gui([&] { EXPECT_EQ(previews_shown(), 1) << "dropped"; });
        driver.press(VK_ESCAPE);
        ASSERT_TRUE(driver.wait_until([&] { return !IsWindow(preview); }));
        ASSERT_NE(driver.wait_for_window(window_class::kForm, kCaption), nullptr);

        // Typing into edtDestinos by hand is what turns the origin filter on, as the checks after
        // the next preview show.
        driver.click(screen.edtDestinos.handle());
        driver.type(L"UE");
        driver.click(screen.B_Visualiza.handle());
        preview = driver.wait_for_window(window_class::kForm, L"Visualização");
        ASSERT_NE(preview, nullptr);
        driver.on_gui([&] {
          EXPECT_EQ(screen.presenter().filtrarProcedencia(), 1);
          // The filter flag turns to 1 and the typed text is passed on unchanged.
          EXPECT_EQ(screen.presenter().listaProcedenciaFiltro(), "UE") << "the header's origins";
        });
        driver.screenshot(preview, "report_screen_origin_typed");
        driver.press(VK_ESCAPE);
        ASSERT_TRUE(driver.wait_until([&] { return !IsWindow(preview); }));
        ASSERT_NE(driver.wait_for_window(window_class::kForm, kCaption), nullptr);
        driver.click(screen.B_Sair.handle());
        EXPECT_TRUE(driver.wait_until([&] { return !FindWindowW(window_class::kForm, kCaption); }));
      });
}

TEST_F(GuiReportScreen, PickingAnOriginKeepsTheDateBeingTyped) {
  GuiDriver::run(
      [] { library::open_report(true); },
      [](GuiDriver& driver) {
        auto& screen = screen_window(driver);
        type_slaughter_day(driver, screen);
        driver.click(screen.b_pesquisaDestino.handle());
        // The search dialog's caption carries a trailing space and is matched exactly.
        HWND dialog = driver.wait_for_window(window_class::kForm, L"Pesquisa ");
        ASSERT_NE(dialog, nullptr);
        driver.type(L"hilt");
        driver.press(VK_RETURN);  // one row found: picked
        // The dialog only has to be hidden, not destroyed, before the screen is waited for again.
        ASSERT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog); }));
        ASSERT_NE(driver.wait_for_window(window_class::kForm, kCaption), nullptr);
        EXPECT_EQ(driver.text(screen.edtDestinos.handle()), "HILTON");
        // The typed date must survive the focus going to the dialog and back, although the box was
        // never left through Tab.
        EXPECT_EQ(driver.text(screen.cxDateEditDataAbate.handle()), "14/12/2026")
            << "the date being typed is still there";
        driver.click(screen.B_Visualiza.handle());
        HWND preview = driver.wait_for_window(window_class::kForm, L"Visualização");
        ASSERT_NE(preview, nullptr);
        driver.on_gui([&] {
          EXPECT_EQ(screen.presenter().controls().data_abate, DateTime::from_date(2026, 12, 14));
          EXPECT_EQ(screen.DBLookupComboBoxLote.items().size(), 3u) << "the day's lots";
          // The picked origin, not the typed text, is what the header's origin list receives.
          EXPECT_EQ(screen.presenter().listaProcedenciaFiltro(), "HILTON");
        });
        driver.press(VK_ESCAPE);
        ASSERT_TRUE(driver.wait_until([&] { return !IsWindow(preview); }));
        ASSERT_NE(driver.wait_for_window(window_class::kForm, kCaption), nullptr);
        driver.click(screen.B_Sair.handle());
        EXPECT_TRUE(driver.wait_until([&] { return !FindWindowW(window_class::kForm, kCaption); }));
      });
}

// The lot list as the database holds it for a company's slaughter day: "< Todos >" and each lot
// as its sequence, its rancher and its farm, read from the plant's tables through the session.
Texts lots_of_company(int company, DateTime day) {
  // Joins each lot to its purchase order to keep the company's lots of that day, ordered by
  // sequence. The two package functions give each lot's rancher name and farm.
  Query query(
      Global_Library->DBXConnection,
      {"select l.sequencia, torva_pec.pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),",
       "torva_pec.pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate)",
       "from torva_pec.lote_abate l, torva_pec.ordem_compra_gado o",
       "where l.id_ordem_compra_gado = o.id_ordem_compra_gado",
       "and o.codigo_empresa = :empresa and l.data = :dia order by l.sequencia"});
  // The values are bound as parameters, the company as a 32-bit integer and the day as a
  // date-time.
  query.param("empresa") = Value::int32(company);
  query.param("dia") = Value::date_time(day);
  DataSet lots = query.open();
  // The first entry matches the combo's own, and each row reads "( sequence )rancher - farm":
  // sequence 1, rancher A and farm B give "( 1 )A - B".
  Texts texts{"< Todos >"};
  for (std::size_t row = 0; row < lots.record_count(); ++row)
    texts.push_back("( " + lots.value(row, 0).as_text() + " )" + lots.value(row, 1).as_text() +
                    " - " + lots.value(row, 2).as_text());
  return texts;
}

int company_of_line(const std::string& description) {
  // Reads the first field of the first row, so the company of whichever line comes first is
  // returned if several lines share the description.
  Query query(Global_Library->DBXConnection,
              {"select codigo_empresa from torva_pcp.linha_producao where descricao = :descricao"});
  query.param("descricao") = Value::wide_text(description);
  return static_cast<int>(query.open().field(std::size_t{0}).as_int64());
}

// Closing the line's list up on a line of another company lists that company's lots of the day:
// the close-up moves the lines' rows to the line picked, whose company the lot query takes (leaving
// the list reloads the lots too, but of the company of the row that is current).
TEST_F(GuiReportScreen, TheLinesCloseUpListsTheLotsOfTheLinesCompany) {
  GuiDriver::run(
      [] { library::open_report(true); },
      [](GuiDriver& driver) {
        auto& screen = screen_window(driver);
        type_slaughter_day(driver, screen);
        driver.press(VK_TAB);  // to the line's list, the lots of the day reloaded
        ASSERT_TRUE(driver.wait_until([&] { return screen.DBLookupComboBoxLinha.focused(); }));
        const DateTime day = DateTime::from_date(2026, 12, 14);
        Texts lines, first_company_lots, other_company_lots;
        // -1 means no line of another company found yet; the loop stops at the first one found.
        int other_line = -1;
        driver.on_gui([&] {
          lines = screen.DBLookupComboBoxLinha.items();
          // at(0) throws on an empty line list instead of reading past it.
          const int first_company = company_of_line(lines.at(0));
          for (std::size_t i = 1; i < lines.size() && other_line < 0; ++i)
            if (company_of_line(lines[i]) != first_company) other_line = static_cast<int>(i);
          // A failed ASSERT only leaves the on_gui lambda. other_company_lots then stays empty, so
          // the ASSERT_GT below stops the test.
          ASSERT_GE(other_line, 0) << "a line of another company in the list";
          first_company_lots = lots_of_company(first_company, day);
          other_company_lots = lots_of_company(company_of_line(lines[other_line]), day);
          EXPECT_EQ(screen.DBLookupComboBoxLote.items(), first_company_lots);
        });
        ASSERT_GT(other_company_lots.size(), 1u) << "the other company has lots that day";
        ASSERT_NE(other_company_lots, first_company_lots);

        // The wait polls CB_GETDROPPEDSTATE, nonzero while the list is dropped, so the keys below
        // go to an open list.
        driver.click(screen.DBLookupComboBoxLinha.handle());  // drops the list
        ASSERT_TRUE(driver.wait_until([&] {
          return SendMessageW(screen.DBLookupComboBoxLinha.handle(), CB_GETDROPPEDSTATE, 0, 0);
        }));
        // The current line is the first entry, so pressing Down other_line times reaches it: for
        // other_line 2, two presses.
        for (int i = 0; i < other_line; ++i) driver.press(VK_DOWN);
        driver.press(VK_RETURN);  // closes it up on that line
        EXPECT_TRUE(driver.wait_until([&] {
          return screen.DBLookupComboBoxLote.items() == other_company_lots;
        })) << lines[other_line]
            << "'s company's lots";
        // The combo's text must show the line picked, not only its lots.
        driver.on_gui([&] { EXPECT_EQ(screen.DBLookupComboBoxLinha.text(), lines[other_line]); });
        driver.click(screen.B_Sair.handle());
        EXPECT_TRUE(driver.wait_until([&] { return !FindWindowW(window_class::kForm, kCaption); }));
      });
}

// A print job that keeps each page as an enhanced metafile, for a printer the tests can read.
struct Metafiles : PrintTarget {
  Metafiles(int& pages, bool& finished) : pages(pages), finished(finished) {}
  HDC begin_page() override {
    const RECT a4_landscape{0, 0, 29686, 21008};  // .01 mm
    // A null file name makes the metafile live in memory, and the frame rectangle gives its page
    // size.
    return dc = CreateEnhMetaFileW(nullptr, nullptr, &a4_landscape, nullptr);
  }
  void end_page() override {
    // CloseEnhMetaFile ends recording and returns the metafile, which is deleted at once; pages
    // counts only pages that were ended.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    ++pages;
  }
  void finish() override { finished = true; }
  HDC dc = nullptr;
  // These refer to the test's own locals, which outlive the print job and the GuiDriver::run call.
  int& pages;
  bool& finished;
};

TEST_F(GuiReportScreen, ImprimePrintsEveryPageStraightToThePrinter) {
  std::string document;
  int pages = 0;
  bool finished = false;
  GuiDriver::run(
      [] { library::open_report(true); },
      [&](GuiDriver& driver) {
        auto& screen = screen_window(driver);
        driver.on_gui([&] {
          // Replaced on the GUI thread before the key is pressed, so the job prints into Metafiles
          // and the document name passed in is kept for the check.
          screen.destination().open_printer = [&](const std::string& name) {
            document = name;
            return std::make_unique<Metafiles>(pages, finished);
          };
        });
        driver.press('I', {.alt = true});  // "&Imprime"
        ASSERT_TRUE(driver.wait_until([&] { return finished; }));
        EXPECT_EQ(driver.message_box(L"", 0), nullptr) << "no dialog";
        EXPECT_EQ(document, "Relatório de Calha de Sangria");
        // At least one page must have been started and ended before finish.
        EXPECT_GE(pages, 1);
        driver.click(screen.B_Sair.handle());
        EXPECT_TRUE(driver.wait_until([&] { return !FindWindowW(window_class::kForm, kCaption); }));
      });
}

// Runs a statement on the plant's file with sqlite3, a Linux program, which Wine starts but
// cannot wait for: the caller waits for its effect. The session may be reading the file at that
// moment, so sqlite3 waits for its lock instead of giving up at once ("database is locked").
void run_on_plant_file(const std::wstring& statement) {
  // The Z: path reaches the Linux file system, and sqlite3's .timeout is in milliseconds, so it
  // waits up to 60 seconds for the lock.
  std::wstring command = L"Z:\\usr\\bin\\sqlite3 -cmd \".timeout 60000\" " +
                         widen(environment("CALHA_TEST_PLANT")) + L" \"" + statement + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the string's own mutable buffer.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  // Both handles are closed at once; the process is never waited on.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// Moves the plant's server clock this far ahead of this machine's (behind when negative) and
// waits until the session reads it so.
void set_server_clock_ahead(GuiDriver& driver, double days) {
  wchar_t number[32];
  // Nine decimals keep the written drift within a millionth of a second: a day is 86400 seconds.
  swprintf(number, 32, L"%.9f", days);
  run_on_plant_file(L"UPDATE [PLANTDB.SERVER_CLOCK] SET DRIFT_DAYS = " + std::wstring(number));
  ASSERT_TRUE(driver.wait_until([&] {
    try {
      // The session's server time minus the local time, both in days, is the drift it currently
      // sees.
      const double ahead = Global_Library->DataHoraServidor().days() - DateTime::now().days();
      // The tolerance is two seconds expressed in days: a drift of 179 minutes, 0.124305556 days,
      // passes when read within 2 seconds of the local clock.
      return std::fabs(ahead - days) < 2.0 / 86400;
    } catch (const std::exception&) {
      return false;  // the file was locked by the writer a moment too long: read again
    }
  }));
}

// Whether the session's server clock query fails.
bool server_clock_fails() {
  // Any std::exception from the query counts as a failure.
  try {
    Global_Library->DataHoraServidor();
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

TEST_F(GuiReportScreen, AModalScreenNeedsTheServerClockWithinThreeHours) {
  // A minute in days, 1/1440, so each case's drift is written in minutes.
  constexpr double kMinute = 1.0 / 1440;
  // The cases sit one minute on each side of three hours, 180 minutes, in both directions: 179
  // opens and 181 does not.
  const struct {
    double ahead;
    bool opens;
  } cases[] = {{179 * kMinute, true},
               {-179 * kMinute, true},
               {181 * kMinute, false},
               {-181 * kMinute, false}};
  for (const auto& c : cases) {
    // Labels failures with the case in minutes; std::to_string prints six decimals, e.g.
    // "179.000000 minutes ahead".
    SCOPED_TRACE(std::to_string(c.ahead / kMinute) + " minutes ahead");
    // The clock moves in its own run and is confirmed before the screen is asked to open.
    GuiDriver::run({}, [&](GuiDriver& driver) { set_server_clock_ahead(driver, c.ahead); });
    GuiDriver::run([] { library::open_report(true); },
                   [&](GuiDriver& driver) {
                     if (c.opens) {
                       driver.click(screen_window(driver).B_Sair.handle());
                     } else {
                       // On a refused open, only a warning box titled "Aviso" is expected, not the
                       // screen.
                       HWND box = driver.message_box(L"Aviso");
                       ASSERT_NE(box, nullptr);
                       EXPECT_EQ(driver.message_box_text(L"Aviso"),
                                 "Data/hora do servidor é muito diferente do computador local.");
                       int buttons = 0;
                       // Counts the box's child windows titled "OK" to check that it is the only
                       // button.
                       for (HWND b = GetWindow(box, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT))
                         if (window_text(b) == "OK") ++buttons;
                       EXPECT_EQ(buttons, 1) << "one OK button";
                       driver.press(VK_RETURN);
                     }
                     // Both branches end only when neither the screen nor the warning box is left.
                     EXPECT_TRUE(driver.wait_until([] {
                       return !FindWindowW(window_class::kForm, kCaption) &&
                              !FindWindowW(test::kDialogClass, L"Aviso");
                     }));
                   });
  }
  // The drift goes back to 0 so the later tests open normally.
  GuiDriver::run({}, [](GuiDriver& driver) { set_server_clock_ahead(driver, 0); });
}

// The modeless case reads the server's clock too: with the clock's query failing (the server's
// clock table broken under the open session) a modeless open fails and leaves no screen, while
// the screen's own lists would still open.
TEST_F(GuiReportScreen, AModelessOpenFailsWhenTheServerClockCannotBeRead) {
  GuiDriver::run({}, [](GuiDriver& driver) {
    // Renaming the column makes the clock query fail while the session stays open.
    run_on_plant_file(L"ALTER TABLE [PLANTDB.SERVER_CLOCK] RENAME COLUMN DRIFT_DAYS TO QUEBRADA");
    ASSERT_TRUE(driver.wait_until(server_clock_fails));
  });
  std::string failure;
  try {
    // The open runs outside GuiDriver::run, so its exception reaches this test, whose message must
    // name the missing column.
    library::open_report(false);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // With no exception the string stays empty and find gives npos, so the check fails.
  EXPECT_NE(failure.find("DRIFT_DAYS"), std::string::npos) << failure;
  EXPECT_EQ(FindWindowW(window_class::kForm, kCaption), nullptr) << "no screen left";
  GuiDriver::run({}, [](GuiDriver& driver) {
    // The column is renamed back, and the test waits until the clock reads again, so the last test
    // opens normally.
    run_on_plant_file(L"ALTER TABLE [PLANTDB.SERVER_CLOCK] RENAME COLUMN QUEBRADA TO DRIFT_DAYS");
    ASSERT_TRUE(driver.wait_until([] { return !server_clock_fails(); }));
  });
}

// Last: the library ends here.
TEST_F(GuiReportScreen, LibExitDestroysTheScreensStillOpenBeforeTheSession) {
  GuiDriver::run([] { library::open_report(false); },
                 [](GuiDriver& driver) {
                   const HWND window = screen_window(driver).handle();
                   // lib_exit runs on the GUI thread while a modeless screen is still open.
                   driver.on_gui([] { library::lib_exit(); });
                   // Checked right after lib_exit returns, with no wait: the window must already
                   // be destroyed.
                   EXPECT_FALSE(IsWindow(window));
                 });
}

}  // namespace
}  // namespace calha::win32
