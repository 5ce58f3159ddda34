// The controls under Wine, as a person uses them: the date editor's mask, the drop-down list,
// radio buttons and check boxes from the keyboard, a context menu by mouse and by shortcut, and
// the data grid (keys, clicks, titles, column widths, the check-box column, cell colours, and ten
// thousand rows scrolled to the end). A gallery of every control is saved as a screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/bevel.h"
#include "win32/check_box.h"
#include "win32/combo_box.h"
#include "win32/data_grid.h"
#include "win32/date_edit.h"
#include "win32/edit.h"
#include "win32/form.h"
#include "win32/label.h"
#include "win32/panel.h"
#include "win32/popup_menu.h"
#include "win32/radio_group.h"
#include "win32/speed_button_window.h"
#include "win32/tool_bar.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

// Builds a data set of count rows whose column order matters to the tests: SEL is column 0 (ticked
// by the check-box test) and ATIVO is column 5 (read by the red-text rule). Row 0 is SEL 1,
// SEQUENCIA 1, BRINCO "BR100000", ROWID "AAAx0", PESO 250.5, ATIVO 1; row 1 is SEL 0, ATIVO 0.
DataSet animals(int count) {
  ResultSet r;
  r.columns = {{"SEL", Value::Kind::Int32},       {"SEQUENCIA", Value::Kind::Int32},
               {"BRINCO", Value::Kind::WideText}, {"ROWID", Value::Kind::WideText},
               {"PESO", Value::Kind::Double},     {"ATIVO", Value::Kind::Int32}};
  // SEL is 1 on every third row (0, 3, 6…) and ATIVO is 0 only where i % 4 == 1 (1, 5, 9…), so
  // both values vary across the first visible rows.
  for (int i = 0; i < count; ++i)
    r.rows.push_back({Value::int32(i % 3 == 0), Value::int32(i + 1),
                      Value::wide_text("BR" + std::to_string(100000 + i)),
                      Value::wide_text("AAAx" + std::to_string(i)), Value::float64(250.5 + i),
                      Value::int32(i % 4 != 1)});
  return DataSet(std::move(r));
}

// Every control on one form, as the screens use them.
struct Gallery : Form {
  // The members below are built, in declaration order, before this body runs, so every control
  // here already exists and each parent (strip, tools, lowered) was built before its children.
  Gallery() {
    set_caption("Controles");
    set_font(ControlFont::points("MS Sans Serif", 8));
    set_client_size(640, 420);
    strip.set_color(RGB(255, 255, 255));
    strip.set_align(Align::Top);
    tools.set_color(RGB(255, 255, 255));
    // The order of this list is the order the buttons join the bar; the gallery test expects their
    // left edges at 0, 65 and 130.
    for (SpeedButtonWindow* b : {&preview, &print, &quit}) {
      b->set_font(ControlFont::points("MS Sans Serif", 8, true, kNavy));
      tools.add(*b);
    }
    print.set_enabled(false);
    // The glyph is drawn into the given DC: a null brush leaves the circle hollow, and the old pen
    // and brush are put back before the new pen is deleted. In a 13×13 box at (0,0), the lens
    // spans 0–9 and the handle runs from (8,8) to (12,12); a disabled button draws it in the
    // system grey-text colour.
    search.set_glyph(
        [](HDC dc, const RECT& box, bool enabled) {  // a magnifying glass
          HPEN pen = CreatePen(PS_SOLID, 2, enabled ? RGB(0, 0, 128) : GetSysColor(COLOR_GRAYTEXT));
          HGDIOBJ old_pen = SelectObject(dc, pen);
          HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
          Ellipse(dc, box.left, box.top, box.left + 9, box.top + 9);
          MoveToEx(dc, box.left + 8, box.top + 8, nullptr);
          LineTo(dc, box.right - 1, box.bottom - 1);
          SelectObject(dc, old_brush);
          SelectObject(dc, old_pen);
          DeleteObject(pen);
        },
        {13, 13});
    search.set_hint("Pesquisar");
    line.set_align(Align::Bottom);
    lowered.set_bevel(BevelCut::None, BevelCut::Lowered);
    // Index 0 is chosen before on_change is set, so this start-up choice is not counted; the
    // keyboard test expects exactly 2 changes after two Down presses.
    zoom.set_items({"Largura da Página", "Página Inteira", "Tamanho Normal", "100%"});
    zoom.set_item_index(0);
    zoom.on_change = [this](Control&) { ++zoom_changes; };
    for (RadioButton* r : {&upper, &lower, &exact})
      r->set_font(ControlFont::points("Tahoma", 7, true));
    upper.set_checked(true);
    situation.set_item_index(2);
    // The handler is set before set_checked(true), so checking in code fires it once; the gallery
    // test expects active_clicks to be 1.
    active.on_click = [this](Control&) { ++active_clicks; };
    active.set_checked(true);
    notes.add_line("1001");
    notes.add_line("1002");
    // ROWID has no title and is hidden, so the visible order is SEL, Seq., Brinco, Peso. The
    // grid's selected_column counts only visible columns, while column(i) counts all columns:
    // visible 3 is column(4), PESO.
    grid.set_columns({{"SEL", "", 24, true, Alignment::Center, Alignment::Center, true},
                      {"SEQUENCIA", "Seq.", 50, true, Alignment::Right},
                      {"BRINCO", "Brinco", 90},
                      {"ROWID", std::nullopt, 60, false},
                      {"PESO", "Peso", 70, true, Alignment::Right}});
    // rows is declared before grid, so this pointer refers to a member that is already built.
    grid.set_data_set(&rows);
    // Reads ATIVO (column 5) of the drawn row; rows 1, 5, 9… get red text unless they are
    // selected.
    grid.on_custom_draw_cell = [this](const GridCell& cell, CellColors& colors) {
      if (!cell.selected && grid.data_set()->value(cell.row, 5).as_int64() == 0)
        colors.text = RGB(255, 0, 0);  // inactive rows in red
    };
    grid.on_title_click = [this](DataGrid&, GridColumn& column) { clicked_title = column.field; };
    grid.on_dbl_click = [this](Control&) { ++double_clicks; };
    // The menu is attached only to this edit, so its F3 shortcut acts only while this edit has the
    // focus.
    menu_target.set_popup_menu(&menu);
    locate.on_click = [this](MenuItem&) { menu_target.set_text("localizado"); };
  }
  Panel strip{*this, {0, 0, 640, 37}};
  ToolBar tools{strip, {0, 5, 640, 30}};
  SpeedButtonWindow preview{tools, {0, 0, 65, 26}, "&Visualiza"};
  SpeedButtonWindow print{tools, {0, 0, 65, 26}, "&Imprime"};
  SpeedButtonWindow quit{tools, {0, 0, 65, 26}, "&Sair"};
  Bevel line{strip, {0, 34, 640, 3}};
  // Taller than the toolbar buttons so the 13×13 glyph fits above the caption.
  SpeedButtonWindow search{*this, {560, 40, 65, 36}, "&Localizar"};  // a glyph above its caption
  Label date_label{*this, {10, 52, 0, 0}, "Data do Abate"};
  DateEdit date{*this, {90, 48, 100, 21}};
  Edit menu_target{*this, {200, 48, 120, 21}};
  ComboBox zoom{*this, {330, 48, 124, 21}};
  Panel lowered{*this, {10, 80, 200, 60}};
  RadioButton upper{lowered, {8, 4, 100, 16}, "&Maiúsculas"};
  RadioButton lower{lowered, {8, 20, 100, 16}, "Mi&núsculas"};
  RadioButton exact{lowered, {8, 36, 100, 16}, "&Idêntico"};
  RadioGroup situation{
      *this, {220, 80, 204, 81}, "Situação", {"Conforme", "Não Conforme", "Todas"}};
  CheckBox active{*this, {440, 80, 80, 17}, "Ativos"};
  Edit notes{*this, {440, 100, 81, 54}, Edit::Lines::Multi};
  // animals(40) gives 40 rows (0–39), enough to need paging in the grid's 240-pixel height.
  DataSet rows = animals(40);
  DataGrid grid{*this, {10, 170, 620, 240}};
  // F3 is this item's shortcut, pressed in the context-menu test.
  MenuItem locate{"&Localizar", {VK_F3}};
  MenuItem separator{"-"};
  MenuItem ok{"OK", {VK_RETURN}};
  // Holds pointers to the three items declared just above, which are built first and live as long
  // as the menu.
  PopupMenu menu{&locate, &separator, &ok};
  // Counters and the last title field, read by the tests after events to prove that a handler ran
  // or did not run.
  int zoom_changes = 0;
  int active_clicks = 0;
  int double_clicks = 0;
  std::string clicked_title;
};

// Integer midpoint used as the click point; for {0, 0, 65, 26} it gives {32, 13}.
POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class GuiControls : public ::testing::Test {
 protected:
  // application is declared first, so it exists before CreateForm builds the gallery that the
  // tests use.
  TApplication application{library_module()};
  Gallery& gallery = application.CreateForm<Gallery>();

  // Shows the gallery modally while the script runs.
  void drive(const GuiDriver::Script& script) {
    // The first lambda shows the form modally; the second waits for the form's window, found by
    // its class and the caption set in the constructor, then runs the script. If the window never
    // appears, ASSERT_NE leaves the lambda before the script runs. The gallery is closed
    // afterwards through on_gui so that show_modal can return.
    GuiDriver::run([&] { gallery.show_modal(); },
                   [&](GuiDriver& driver) {
                     ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Controles"), nullptr);
                     script(driver);
                     driver.on_gui([&] { gallery.close(); });
                   });
  }
};

TEST_F(GuiControls, GalleryOfEveryControl) {
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] {
      EXPECT_EQ(gallery.preview.bounds().left, 0);
      EXPECT_EQ(gallery.print.bounds().left, 65);
      EXPECT_EQ(gallery.quit.bounds().left, 130);
      EXPECT_EQ(gallery.line.bounds().top, 34);
      EXPECT_EQ(gallery.active_clicks, 1) << "checking it in code ran its click";
      EXPECT_EQ(gallery.situation.item_index(), 2);
      EXPECT_EQ(gallery.notes.lines(), (std::vector<std::string>{"1001", "1002"}));
      EXPECT_EQ(gallery.zoom.text(), "Largura da Página");
    });
    // The rectangles are read inside on_gui and used outside it, so they are captured by
    // reference.
    RECT cell{}, title{};
    driver.on_gui([&] {
      cell = gallery.grid.cell_rect(2, 2);
      title = gallery.grid.title_rect(1);
    });
    driver.click(gallery.grid.handle(), centre(cell));
    // Clicks row 2, column 2, then leaves the mouse resting on title 1 so the screenshot shows the
    // hover highlight.
    driver.move_mouse(gallery.grid.handle(), centre(title));  // over a title: it lights up
    driver.screenshot(driver.active_window(), "controls_gallery");
  });
}

TEST_F(GuiControls, DateEditorTakesDigitsInItsMaskAndRefusesADateThatDoesNotExist) {
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] { gallery.date.set_focus(); });
    // An empty date shows only its mask.
    EXPECT_EQ(driver.text(gallery.date.handle()), "__/__/____");
    // 'a' and '/' are skipped, and the six digits fill the day, month and year slots.
    driver.type(L"05a03/2024");
    driver.settle();
    EXPECT_EQ(driver.text(gallery.date.handle()), "05/03/2024") << "letters and separators skipped";
    driver.on_gui([&] { EXPECT_EQ(gallery.date.date(), DateTime::from_date(2024, 3, 5)); });
    // Two backspaces drop "24" and "19" replaces it, giving 05/03/2019. Home then goes back to the
    // day, and "3102" overwrites day and month.
    driver.press(VK_BACK);
    driver.press(VK_BACK);
    driver.type(L"19");
    driver.press(VK_HOME);
    driver.type(L"3102");
    driver.settle();
    EXPECT_EQ(driver.text(gallery.date.handle()), "31/02/2019");
    // Leaving the field checks the date: 31 February does not exist, so an error box appears, and
    // Return dismisses it.
    driver.press(VK_TAB);
    EXPECT_EQ(driver.message_box_text(L"Erro"), "'31/02/2019' não é uma data válida.");
    driver.press(VK_RETURN);
    EXPECT_TRUE(driver.wait_until([&] { return gallery.date.focused(); }))
        << "the focus comes back to the date";
    // Overwriting only the day with 28 gives a real date, so Tab now leaves without an error.
    driver.press(VK_HOME);
    driver.type(L"28");
    driver.press(VK_TAB);
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(gallery.date.date(), DateTime::from_date(2019, 2, 28));
      // Passing nullopt clears the date, and date() then reports no date.
      gallery.date.set_date(std::nullopt);
      EXPECT_EQ(gallery.date.date(), std::nullopt);
    });
  });
}

TEST_F(GuiControls, ListsRadioButtonsAndCheckBoxesFromTheKeyboard) {
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] { gallery.zoom.set_focus(); });
    // zoom starts at index 0, so two Down presses reach index 2, "Tamanho Normal", with one
    // on_change per step.
    driver.press(VK_DOWN);
    driver.press(VK_DOWN);
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(gallery.zoom.text(), "Tamanho Normal");
      EXPECT_EQ(gallery.zoom_changes, 2);
    });
    // situation starts at index 2. Up gives 1; Down twice gives 2 and then wraps to 0.
    driver.on_gui([&] { gallery.situation.button(2).set_focus(); });
    driver.press(VK_UP);
    driver.settle();
    driver.on_gui([&] { EXPECT_EQ(gallery.situation.item_index(), 1); });
    driver.press(VK_DOWN);
    driver.press(VK_DOWN);
    driver.settle();
    driver.on_gui([&] { EXPECT_EQ(gallery.situation.item_index(), 0) << "the arrows wrap"; });
    // Alt+N is the accelerator of "Mi&núsculas"; checking lower clears upper because they share
    // the lowered panel.
    driver.press('N', {.alt = true});
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(gallery.lower.checked());
      EXPECT_FALSE(gallery.upper.checked());
      gallery.active.set_focus();
    });
    // active starts checked, so Space unchecks it and its click count goes from 1 to 2.
    driver.press(VK_SPACE);
    driver.settle();
    driver.on_gui([&] {
      EXPECT_FALSE(gallery.active.checked());
      EXPECT_EQ(gallery.active_clicks, 2);
    });
  });
}

TEST_F(GuiControls, AContextMenuOpensByMouseAndItsShortcutsWorkWhereItIsAttached) {
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] { gallery.date.set_focus(); });
    // F3 while the date has the focus must not reach the menu.
    driver.press(VK_F3);
    driver.settle();
    EXPECT_EQ(driver.text(gallery.menu_target.handle()), "") << "not attached to the date";
    driver.on_gui([&] { gallery.menu_target.set_focus(); });
    driver.press(VK_F3);
    driver.settle();
    EXPECT_EQ(driver.text(gallery.menu_target.handle()), "localizado");
    // The text is cleared so the mouse path below has to set it again.
    driver.on_gui([&] { gallery.menu_target.set_text(""); });
    // The right button releases over the edit: the menu opens at the mouse.
    driver.move_mouse(gallery.menu_target.handle(), {10, 10});
    driver.buttons(gallery.menu_target.handle(), {10, 10},
                   {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    // "#32768" is the standard Windows class of a popup menu window.
    HWND menu = driver.wait_for_window(L"#32768", L"");
    ASSERT_NE(menu, nullptr);
    driver.screenshot(menu, "controls_context_menu");
    // Down highlights the first item, Localizar, and Return runs it.
    driver.press(VK_DOWN);
    driver.press(VK_RETURN);
    EXPECT_TRUE(driver.wait_until([&] { return gallery.menu_target.text() == "localizado"; }));
  });
}

TEST_F(GuiControls, GridMovesBySelectionKeysAndClicks) {
  drive([&](GuiDriver& driver) {
    RECT cell{};
    // Row 3, column 2 (Brinco); the click moves both the record and the selected column.
    driver.on_gui([&] { cell = gallery.grid.cell_rect(3, 2); });
    driver.click(gallery.grid.handle(), centre(cell));
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(gallery.grid.focused());
      EXPECT_EQ(gallery.grid.selected_column(), 2) << "the column clicked (Brinco)";
      EXPECT_EQ(gallery.rows.rec_no(), 3u);
    });
    // Ctrl+Home goes to row 0 but keeps the column, Down goes to row 1, and Right moves from
    // Brinco to Peso past the hidden ROWID.
    driver.press(VK_HOME, {.ctrl = true});
    driver.press(VK_DOWN);
    driver.press(VK_RIGHT);
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(gallery.rows.rec_no(), 1u);
      EXPECT_EQ(gallery.grid.selected_column(), 3) << "the hidden ROWID column is skipped: Peso";
      EXPECT_EQ(gallery.grid.column(gallery.grid.selected_column() + 1).field, "PESO");
    });
    // Ctrl+End goes to the last row, 39, and Home goes to the first visible column.
    driver.press(VK_END, {.ctrl = true});
    driver.press(VK_HOME);
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(gallery.rows.rec_no(), 39u);
      EXPECT_EQ(gallery.grid.selected_column(), 0);
      EXPECT_EQ(gallery.grid.top_row() + gallery.grid.page_rows(), 40u) << "the last row shows";
    });
    // Page Up moves back by one page: from 39 to 39 − page_rows.
    driver.press(VK_PRIOR);
    driver.settle();
    driver.on_gui([&] { EXPECT_EQ(gallery.rows.rec_no(), 39u - gallery.grid.page_rows()); });
    driver.on_gui([&] { cell = gallery.grid.cell_rect(gallery.grid.top_row() + 2, 1); });
    // Double-clicks the third visible row; the record follows the click to top_row + 2.
    driver.click(gallery.grid.handle(), centre(cell), true);
    EXPECT_TRUE(driver.wait_until([&] { return gallery.double_clicks == 1; }));
    driver.on_gui([&] { EXPECT_EQ(gallery.rows.rec_no(), gallery.grid.top_row() + 2); });
  });
}

TEST_F(GuiControls, GridTitlesReportClicksAndTheirEdgesResizeColumns) {
  drive([&](GuiDriver& driver) {
    RECT brinco{};
    // Title 2 is Brinco; the click must report its field, BRINCO.
    driver.on_gui([&] { brinco = gallery.grid.title_rect(2); });
    driver.click(gallery.grid.handle(), centre(brinco));
    EXPECT_TRUE(driver.wait_until([&] { return gallery.clicked_title == "BRINCO"; }));
    // Cleared so any title click during the drag below would show up.
    driver.on_gui([&] { gallery.clicked_title.clear(); });
    // Drag the right edge of Brinco 40 pixels to the right.
    const POINT edge{brinco.right - 1, centre(brinco).y};
    // The edge grabbed is the last pixel of the title, and the drop is 40 pixels right, so the
    // width goes from 90 to 130. The midway move gives the grid a drag step between press and
    // release.
    const POINT dropped{edge.x + 40, edge.y};
    driver.move_mouse(gallery.grid.handle(), edge);
    driver.buttons(gallery.grid.handle(), edge, {MOUSEEVENTF_LEFTDOWN});
    driver.move_mouse(gallery.grid.handle(), {edge.x + 20, edge.y});
    driver.move_mouse(gallery.grid.handle(), dropped);
    driver.buttons(gallery.grid.handle(), dropped, {MOUSEEVENTF_LEFTUP});
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(gallery.grid.column(2).width, 130);
      EXPECT_EQ(gallery.clicked_title, "") << "a resize is no title click";
    });
  });
}

TEST_F(GuiControls, TheCheckBoxColumnTicksOnlyWhenTheGridIsNotReadOnly) {
  drive([&](GuiDriver& driver) {
    RECT tick{};
    // Row 1's SEL value is 0, since 1 % 3 != 0.
    driver.on_gui([&] { tick = gallery.grid.cell_rect(1, 0); });
    driver.click(gallery.grid.handle(), centre(tick));
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(gallery.rows.rec_no(), 1u);
      // The grid starts read-only, so the click selects row 1 but leaves SEL at 0.
      EXPECT_EQ(gallery.rows.value(1, 0).as_int64(), 0) << "read-only: no tick";
      gallery.grid.read_only = false;
    });
    driver.click(gallery.grid.handle(), centre(tick));
    driver.settle();
    driver.on_gui([&] { EXPECT_EQ(gallery.rows.value(1, 0).as_int64(), 1); });
    // With the grid editable, Space on the selected check-box cell toggles it back to 0.
    driver.press(VK_SPACE);
    driver.settle();
    driver.on_gui([&] { EXPECT_EQ(gallery.rows.value(1, 0).as_int64(), 0); });
  });
}

TEST_F(GuiControls, GridOpensTenThousandRowsAndScrollsToTheEnd) {
  // Declared outside drive so it outlives the script; at the end the grid is pointed back at
  // gallery.rows before many is destroyed.
  DataSet many = animals(10000);
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] {
      gallery.grid.set_data_set(&many);
      gallery.grid.set_show_indicator(false);
      gallery.grid.set_focus();
      // Without the indicator, the first title starts at the grid's left edge.
      EXPECT_EQ(gallery.grid.title_rect(0).left, 0) << "no row indicator";
    });
    // The focus has just moved: Wine may take Ctrl back when it handles the X server's late focus
    // event, and End alone stays on the first row. Ctrl+End twice is where Ctrl+End once is.
    bool at_end = false;
    // Up to five tries, stopping as soon as the last record, 9999, is reached.
    for (int tries = 0; tries < 5 && !at_end; ++tries) {
      driver.press(VK_END, {.ctrl = true});
      driver.settle();
      driver.on_gui([&] { at_end = many.rec_no() == 9999u; });
    }
    driver.on_gui([&] {
      EXPECT_EQ(many.rec_no(), 9999u);
      // The last page ends exactly at row 10000. The scroll bar ranges over 0–9999, and its
      // position plus its page size reaches 10000, so the thumb sits at the bottom.
      EXPECT_EQ(gallery.grid.top_row() + gallery.grid.page_rows(), 10000u);
      SCROLLINFO bar{};
      bar.cbSize = sizeof bar;
      bar.fMask = SIF_ALL;
      GetScrollInfo(gallery.grid.handle(), SB_VERT, &bar);
      EXPECT_EQ(bar.nMax, 9999);
      EXPECT_EQ(bar.nPos + static_cast<int>(bar.nPage), 10000);
    });
    driver.screenshot(driver.active_window(), "controls_grid_10000_rows_end");
    driver.on_gui([&] { gallery.grid.set_data_set(&gallery.rows); });
  });
}

}  // namespace
}  // namespace calha::win32
