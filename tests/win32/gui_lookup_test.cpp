// The two lookup dialogs as the library creates them at start-up, on a plant database reached
// through ODBC (gui_plant.sh), worked by keyboard and mouse under Wine: the single-selection
// dialog over the report screen's origin query (search by Enter, several rows keep the dialog,
// one row found returns its code, title click sorts, Esc and Alt+F4 return null, the search text
// kept for the next use, the list-only style) and the multi-selection dialog over the production
// lines (ticks, select all, invert, the situation boxes with inactive rows drawn red, OK
// returning the ticked rows, a double click ticking and confirming).
// Screenshots: TF_PesquisaGlobal7.png, TF_PesquisaGlobal7Report.png and
// TF_PesquisaGlobal7Report_inativos.png. The suite starts the library once and ends it last.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/library_entry.h"
#include "library/lookup_dialogs.h"
#include "reports/calha/report_queries.h"
#include "tests/support/environment.h"
#include "tests/win32/gui_driver.h"
#include "win32/screens/pesquisa_global7_report_window.h"
#include "win32/screens/pesquisa_global7_window.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;
using Texts = std::vector<std::string>;

// Integer midpoint of the rectangle, used as the click point for grid titles and cells; for
// example, {left 10, top 20, right 30, bottom 40} gives {20, 30}.
POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The list's column as the grid shows it, without moving its current row.
Texts column_texts(const DataSet& list, std::size_t column) {
  Texts texts;
  // Rows are read by index from 0 to record_count() - 1, so an empty list gives an empty vector,
  // and the order is the list's present order, whether it comes from a sort or a search.
  for (std::size_t row = 0; row < list.record_count(); ++row)
    texts.push_back(list.value(row, column).as_text());
  return texts;
}

// The window of one of our forms, found as a person finds it: by its caption.
template <class Window>
Window& dialog_window(GuiDriver& driver) {
  // Both dialogs carry the same class and caption, so this wait alone cannot tell them apart; a
  // null handle means no such window turned up while the driver waited.
  HWND window = driver.wait_for_window(window_class::kForm, L"Pesquisa ");
  if (!window) throw std::runtime_error("the lookup dialog did not come");
  // The cast is what tells the two lookup dialogs apart: asking for the wrong window type yields
  // null here and the test stops with the second error.
  auto* found = dynamic_cast<Window*>(Control::from_handle(window));
  if (!found) throw std::runtime_error("another dialog came");
  return *found;
}

SIZE client_size(HWND window) {
  // GetClientRect always reports left and top as 0, so right and bottom are the client width and
  // height.
  RECT r;
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// Where the window's frame is on the screen: the lookup dialogs keep their designed position on
// a screen that holds them (the test display is 1280 x 1024).
POINT frame_origin(HWND window) {
  RECT r;
  // GetWindowRect gives screen coordinates of the outer frame, not of the client area, which is
  // why these checks differ from the client sizes.
  GetWindowRect(window, &r);
  return {r.left, r.top};
}

// Tests in this suite lean on one another's leftovers: the search text typed in one showing is
// checked in the next, so they must run in the order written, with the library ending in the last
// one.
class GuiLookup : public ::testing::Test {
 protected:
  // The temporary string returned by stage_settings lives until the end of this full expression,
  // so the pointer from c_str stays valid for the whole db_sync call.
  static void SetUpTestSuite() { library::db_sync(test::stage_settings().c_str()); }

  // Opens the single-selection dialog as the report screen's origin button does.
  static Value open_origins() {
    // Each test calls this from GuiDriver::run's first lambda and reads the result only after run
    // returns, once the second lambda has closed the dialog; Esc or Alt+F4 leave a null value.
    return library::F_PesquisaGlobal7->Open(Pesquisa_Destino_SQL(), 1, 1, 3, pgWordSearch, "");
  }
};

TEST_F(GuiLookup, TheLibraryCreatesBothDialogsAtStartUp) {
  // Nothing has opened a dialog yet, so non-null pointers show that db_sync in SetUpTestSuite
  // created both.
  ASSERT_NE(library::F_PesquisaGlobal7, nullptr);
  ASSERT_NE(library::F_PesquisaGlobal7Report, nullptr);
}

TEST_F(GuiLookup, SingleSelectionSearchesSortsAndReturnsTheOneRowFound) {
  ASSERT_NE(library::F_PesquisaGlobal7, nullptr);
  Value chosen;
  GuiDriver::run(
      [&] { chosen = open_origins(); },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<PesquisaGlobal7Window>(driver);
        const DataSet& list = dialog.presenter().cdsMain();
        EXPECT_EQ(client_size(dialog.handle()).cx, 506);
        EXPECT_EQ(client_size(dialog.handle()).cy, 360);
        EXPECT_EQ(frame_origin(dialog.handle()).x, 209);
        EXPECT_EQ(frame_origin(dialog.handle()).y, 128);
        // A non-zero WM_GETICON answer means a small icon is set on the window itself.
        EXPECT_NE(SendMessageW(dialog.handle(), WM_GETICON, ICON_SMALL, 0), 0) << "its own icon";
        // Keys from driver.type go to the focused control, so the later typing depends on the
        // search box holding the focus.
        ASSERT_TRUE(driver.wait_until([&] { return dialog.Word_Search.focused(); }))
            << "the search box has the focus";
        driver.on_gui([&] {
          EXPECT_EQ(dialog.ComboBox1.items(), (Texts{"Destino", "Descrição"}));
          EXPECT_EQ(dialog.ComboBox1.text(), "Destino");
          EXPECT_EQ(dialog.ComboBox2.text(), "Contendo");
          EXPECT_TRUE(dialog.RadioMaiuscula.checked());
          EXPECT_FALSE(dialog.B_Localiza.enabled()) << "nothing typed yet";
          EXPECT_EQ(dialog.B_Localiza.hint(), "Localiza um registro");
          EXPECT_EQ(dialog.RadioIdentico.font(), ControlFont::points("Tahoma", 7, true));
          EXPECT_EQ(dialog.B_OK.font(), ControlFont::points("MS Sans Serif", 8, true, kNavy));
          // Before any sort, the code column reads in the query's own order.
          EXPECT_EQ(column_texts(list, 0), (Texts{"CHILE", "CHINA", "EXP", "HILTON", "UE"}));
        });
        driver.screenshot(dialog.handle(), "TF_PesquisaGlobal7");

        RECT title{};
        // Title 1 is the Descrição column; clicking it reorders the rows, so HILTON moves ahead of
        // EXP while the code column is still the one read.
        driver.on_gui([&] { title = dialog.DBGrid1.title_rect(1); });
        driver.click(dialog.DBGrid1.handle(), centre(title));
        driver.settle();
        driver.on_gui([&] {
          EXPECT_EQ(column_texts(list, 0), (Texts{"CHILE", "CHINA", "HILTON", "EXP", "UE"}))
              << "sorted by Descrição";
        });

        // The title click was aimed at the grid, so the focus is put back in the search box before
        // typing.
        driver.on_gui([&] { dialog.Word_Search.set_focus(); });
        driver.type(L"chi");
        driver.settle();
        driver.on_gui([&] { EXPECT_TRUE(dialog.B_Localiza.enabled()); });
        driver.press(VK_RETURN);
        driver.settle();
        driver.on_gui([&] {
          EXPECT_TRUE(IsWindowVisible(dialog.handle())) << "two rows: still up";
          EXPECT_EQ(column_texts(list, 0), (Texts{"CHILE", "CHINA"}))
              << "the search keeps the order";
          EXPECT_EQ(list.rec_no(), 0u);
          EXPECT_TRUE(dialog.Word_Search.focused()) << "the search stopped there";
        });
        // No message box is up after a search that leaves two rows; the dialog stays open with the
        // first of them current.
        EXPECT_EQ(driver.message_box(L"", 0), nullptr);

        // Three backspaces erase exactly the three letters of "chi"; "hilt" then leaves only
        // HILTON, and a single match closes the dialog and returns its code.
        for (int i = 0; i < 3; ++i) driver.press(VK_BACK);
        driver.type(L"hilt");
        driver.press(VK_RETURN);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }))
            << "one row found closes the dialog";
      });
  EXPECT_EQ(chosen.as_text(), "HILTON");
}

TEST_F(GuiLookup, SingleSelectionKeepsTheSearchTextAndEscCancels) {
  // Starting from a non-null value proves that Open itself returned null on Esc rather than
  // leaving the variable untouched.
  Value chosen = Value::wide_text("none yet");
  GuiDriver::run(
      [&] { chosen = open_origins(); },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<PesquisaGlobal7Window>(driver);
        ASSERT_TRUE(driver.wait_until([&] { return dialog.Word_Search.focused(); }));
        driver.on_gui([&] {
          // The text typed in the previous test is still in the box on this new showing.
          EXPECT_EQ(dialog.Word_Search.text(), "hilt");
          DWORD start = 0, end = 0;
          // EM_GETSEL writes the selection's start and end character positions; 0 to 4 covers all
          // four characters of "hilt".
          SendMessageW(dialog.Word_Search.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
          EXPECT_EQ(start, 0u);
          EXPECT_EQ(end, 4u) << "the whole text selected";
          // All five rows are listed: unlike the multi-selection dialog, this one does not search
          // with the kept text when it is shown.
          EXPECT_EQ(dialog.presenter().cdsMain().record_count(), 5u) << "no filter";
        });
        driver.press(VK_ESCAPE);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
      });
  EXPECT_TRUE(chosen.is_null());
}

TEST_F(GuiLookup, SingleSelectionEnterOnTheGridConfirmsTheRowThere) {
  Value chosen;
  GuiDriver::run(
      [&] { chosen = open_origins(); },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<PesquisaGlobal7Window>(driver);
        RECT cell{};
        // Row 2 of column 1 reads EXP in code order (CHILE, CHINA, EXP), so this showing lists by
        // code again even though the first test sorted by Descrição.
        driver.on_gui([&] { cell = dialog.DBGrid1.cell_rect(2, 1); });
        driver.click(dialog.DBGrid1.handle(), centre(cell));
        driver.settle();
        driver.press(VK_RETURN);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
      });
  EXPECT_EQ(chosen.as_text(), "EXP");
}

TEST_F(GuiLookup, SingleSelectionDoubleClickConfirmsTheRowClicked) {
  Value chosen;
  GuiDriver::run(
      [&] { chosen = open_origins(); },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<PesquisaGlobal7Window>(driver);
        // An ASSERT inside this lambda returns only from the lambda, so a wrong count is reported
        // but the clicks below still run.
        driver.on_gui([&] { ASSERT_EQ(dialog.presenter().cdsMain().record_count(), 5u); });
        RECT cell{};
        driver.on_gui([&] { cell = dialog.DBGrid1.cell_rect(3, 1); });
        // The third argument makes this a double click; row 3 in code order is HILTON.
        driver.click(dialog.DBGrid1.handle(), centre(cell), true);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
      });
  EXPECT_EQ(chosen.as_text(), "HILTON") << "the fourth row";
}

TEST_F(GuiLookup, SingleSelectionWithoutTheSearchPanelListsOnly) {
  Value chosen;
  GuiDriver::run(
      [&] {
        // With pgSingle the search panel is hidden, so the focus starts on the grid rather than on
        // the search box.
        chosen = library::F_PesquisaGlobal7->Open(Pesquisa_Destino_SQL(), 2, 1, 3, pgSingle,
                                                  "Descrição");
      },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<PesquisaGlobal7Window>(driver);
        ASSERT_TRUE(driver.wait_until([&] { return dialog.DBGrid1.focused(); }));
        driver.on_gui([&] {
          EXPECT_FALSE(IsWindowVisible(dialog.Panel1.handle()));
          EXPECT_FALSE(IsWindowVisible(dialog.B_Localiza.handle()));
          EXPECT_FALSE(dialog.Pesquisar1.enabled);
        });
        driver.press(VK_F3);  // no search: the list stays whole
        // Down moves from the first row to the second; Enter then confirms that row.
        driver.press(VK_DOWN);
        driver.settle();
        driver.on_gui([&] { EXPECT_EQ(dialog.presenter().cdsMain().record_count(), 5u); });
        driver.press(VK_RETURN);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
      });
  EXPECT_EQ(chosen.as_text(), "China") << "the second row in the order of Descrição";
}

TEST_F(GuiLookup, SingleSelectionClosedByTheSystemMenuReturnsNull) {
  // A non-null start value shows that closing through the system menu made Open return null.
  Value chosen = Value::wide_text("none yet");
  GuiDriver::run([&] { chosen = open_origins(); },
                 [&](GuiDriver& driver) {
                   auto& dialog = dialog_window<PesquisaGlobal7Window>(driver);
                   EXPECT_TRUE(driver.close_with_alt_f4(dialog.handle()));
                 });
  EXPECT_TRUE(chosen.is_null());
}

// Every production line, ticked or not, with its active flag last (lines 3 and 8 are inactive).
const std::string kLinhas =
    "SELECT 0 SEL, L.ID_LINHA_PRODUCAO \"Código\", L.DESCRICAO \"Descrição\", L.ATIVA ATIVO "
    "FROM TORVA_PCP.LINHA_PRODUCAO L ORDER BY L.ID_LINHA_PRODUCAO";

// The library's multi-selection dialog over kLinhas, answering the descriptions ticked.
std::optional<Texts> open_multi_on_lines() {
  // The settings are written into the single presenter the library created, so each call sets them
  // again before Open.
  calha::TF_PesquisaGlobal7Report& presenter = *library::F_PesquisaGlobal7Report;
  presenter.parametrosPesquisa.Sql = kLinhas;
  presenter.parametrosPesquisa.utilizaMultiplasSelecao = true;
  presenter.ResultField = 1;
  return presenter.Open();
}

TEST_F(GuiLookup, MultiSelectionTicksFiltersAndReturnsTheTickedRows) {
  ASSERT_NE(library::F_PesquisaGlobal7Report, nullptr);
  std::optional<Texts> chosen;
  GuiDriver::run(
      [&] { chosen = open_multi_on_lines(); },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<win32::PesquisaGlobal7ReportWindow>(driver);
        const DataSet& list = dialog.presenter().cdsMain();
        // Ticks are read from the list's tick column, not from the grid's drawing.
        const auto ticks = [&] { return column_texts(list, 0); };
        const auto click_cell = [&](std::size_t row, int column) {
          RECT cell{};
          driver.on_gui([&] { cell = dialog.cxGrid1.cell_rect(row, column); });
          driver.click(dialog.cxGrid1.handle(), centre(cell));
          driver.settle();
        };
        const auto click = [&](Control& control) {
          driver.click(control.handle());
          driver.settle();
        };
        EXPECT_EQ(client_size(dialog.handle()).cx, 526);
        EXPECT_EQ(client_size(dialog.handle()).cy, 380);
        EXPECT_EQ(frame_origin(dialog.handle()).x, 209);
        EXPECT_EQ(frame_origin(dialog.handle()).y, 128);
        driver.on_gui([&] {
          EXPECT_TRUE(dialog.pnlAtivo.visible());
          EXPECT_TRUE(dialog.pnlMultiplasSelecao.visible());
          EXPECT_TRUE(dialog.chkAtivos.checked());
          EXPECT_FALSE(dialog.chkInativos.checked());
          EXPECT_EQ(dialog.ComboBox1.items(), (Texts{"Código", "Descrição"}));
          EXPECT_EQ(dialog.ComboBox1.text(), "Descrição");
          EXPECT_EQ(column_texts(list, 1), (Texts{"1", "2", "4", "5", "6", "7"}))
              << "the active lines";
          EXPECT_EQ(dialog.cxGrid1.visible_column_count(), 3) << "tick, Código, Descrição";
          EXPECT_EQ(dialog.b_InverterSelecao.hint(), "Inverter Seleção");
        });
        driver.screenshot(dialog.handle(), "TF_PesquisaGlobal7Report");

        // Clicking column 0 toggles the row's tick, turning {0,0,0,0,0,0} into {1,0,0,0,0,0}.
        click_cell(0, 0);
        EXPECT_EQ(ticks(), (Texts{"1", "0", "0", "0", "0", "0"})) << "a click ticks";
        click(dialog.b_SelecionarTodos);
        EXPECT_EQ(ticks(), Texts(6, "1"));
        // A click on the Descrição cell does not toggle; it only moves the current row. After
        // select all, row 2 stays ticked, the next click unticks row 1, giving {1,0,1,1,1,1}, and
        // invert then gives {0,1,0,0,0,0}.
        click_cell(2, 2);
        click_cell(1, 0);
        click(dialog.b_InverterSelecao);
        EXPECT_EQ(ticks(), (Texts{"0", "1", "0", "0", "0", "0"}));
        driver.on_gui([&] { EXPECT_EQ(list.rec_no(), 1u) << "invert keeps the current row"; });

        click(dialog.chkInativos);
        driver.on_gui([&] { EXPECT_EQ(list.record_count(), 8u) << "both situations"; });
        click(dialog.chkAtivos);
        driver.on_gui([&] {
          EXPECT_EQ(column_texts(list, 1), (Texts{"3", "8"})) << "the inactive lines";
          CellColors colors{};
          dialog.cxGrid1.on_custom_draw_cell({1, 2, false}, colors);
          EXPECT_EQ(colors.text, RGB(255, 0, 0)) << "an inactive row is red";
          // The same colors struct is reused, so these values come from the second call alone.
          dialog.cxGrid1.on_custom_draw_cell({0, 2, true}, colors);
          EXPECT_EQ(colors.text, RGB(255, 255, 255));
          EXPECT_EQ(colors.background, RGB(10, 36, 106)) << "the selected row";
          const RECT cell = dialog.cxGrid1.cell_rect(1, 2);
          // Counting pure red pixels in the drawn cell shows the red actually reached the screen,
          // not just the custom-draw answer.
          HDC dc = GetDC(dialog.cxGrid1.handle());
          int red = 0;
          for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
              red += GetPixel(dc, x, y) == RGB(255, 0, 0);
          ReleaseDC(dialog.cxGrid1.handle(), dc);
          EXPECT_GT(red, 10) << "the inactive row's text is drawn red";
        });
        driver.screenshot(dialog.handle(), "TF_PesquisaGlobal7Report_inativos");

        // Unticking the last box leaves neither situation, so the "Informação" box appears and the
        // list keeps its 2 rows. The box stays unticked: only that state makes the next two clicks
        // end at 8 rows (active only gives 6, then both give 8).
        click(dialog.chkInativos);
        HWND box = driver.message_box(L"Informação");
        ASSERT_NE(box, nullptr) << "no situation chosen";
        driver.close_message_box();
        driver.on_gui([&] { EXPECT_EQ(list.record_count(), 2u) << "the list as it was"; });

        click(dialog.chkAtivos);
        click(dialog.chkInativos);
        driver.on_gui([&] { EXPECT_EQ(list.record_count(), 8u); });
        click_cell(0, 0);
        click_cell(2, 0);
        click(dialog.B_OK);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
      });
  EXPECT_EQ(chosen, (Texts{"Abate Bovinos - Linha 1", "Abate Bovinos - Linha 3 (desativada)"}));
}

TEST_F(GuiLookup, MultiSelectionDoubleClickTicksTheRowAndConfirms) {
  std::optional<Texts> chosen;
  GuiDriver::run(
      [&] { chosen = open_multi_on_lines(); },
      [&](GuiDriver& driver) {
        auto& dialog = dialog_window<win32::PesquisaGlobal7ReportWindow>(driver);
        RECT cell{};
        driver.on_gui([&] { cell = dialog.cxGrid1.cell_rect(1, 2); });
        driver.click(dialog.cxGrid1.handle(), centre(cell), true);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
      });
  EXPECT_EQ(chosen, (Texts{"Abate Bovinos - Linha 2"}));
}

// Shown again, the dialog puts the focus in the search box with its whole text selected, so that
// typing replaces the last search, and searches with that text at once.
TEST_F(GuiLookup, MultiSelectionShowsWithTheLastSearchTextSelected) {
  // Pass 0 types the search and presses Enter; pass 1 only shows the dialog again and must reach
  // the same three rows without Enter.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing ? "shown again" : "first showing");
    GuiDriver::run(
        [&] { open_multi_on_lines(); },
        [&](GuiDriver& driver) {
          auto& dialog = dialog_window<win32::PesquisaGlobal7ReportWindow>(driver);
          ASSERT_TRUE(driver.wait_until([&] { return dialog.Word_Search.focused(); }));
          if (showing == 0) {
            driver.type(L"bovinos");
            driver.press(VK_RETURN);
            driver.settle();
          } else {
            driver.on_gui([&] {
              // start begins at 1 so that the expected 0 proves EM_GETSEL wrote it; 0 to 7 spans
              // all seven characters of "bovinos".
              DWORD start = 1, end = 0;
              SendMessageW(dialog.Word_Search.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
              EXPECT_EQ(dialog.Word_Search.text(), "bovinos");
              EXPECT_EQ(start, 0u);
              EXPECT_EQ(end, 7u) << "the whole text selected";
            });
          }
          driver.on_gui([&] {
            // This check runs in both passes: after Enter in the first, and straight from the kept
            // text in the second.
            EXPECT_EQ(
                column_texts(dialog.presenter().cdsMain(), 2),
                (Texts{"Abate Bovinos - Linha 1", "Abate Bovinos - Linha 2", "Abate Bovinos"}))
                << "searched with the box's text";
          });
          driver.press(VK_ESCAPE);
          EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog.handle()); }));
        });
  }
}

// Last: the suite's library ends here.
TEST_F(GuiLookup, LibExitReleasesBothDialogs) {
  // Other tests guard against null pointers with ASSERT_NE, which is why ending the library here
  // has to come last.
  library::lib_exit();
  EXPECT_EQ(library::F_PesquisaGlobal7, nullptr);
  EXPECT_EQ(library::F_PesquisaGlobal7Report, nullptr);
  // No window with the form class and the "Pesquisa " caption remains once lib_exit returns.
  EXPECT_EQ(FindWindowW(window_class::kForm, L"Pesquisa "), nullptr);
}

}  // namespace
}  // namespace calha::win32
