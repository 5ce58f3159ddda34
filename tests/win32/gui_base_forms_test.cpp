// The two base forms under Wine: their stored layout, Enter through edits and grid columns, the
// report buttons and what their shortcuts do.
#include <gtest/gtest.h>

#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/data_grid.h"
#include "win32/edit.h"
#include "win32/global_form7.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

Bounds client_bounds(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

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
  Edit notes{*this, {20, 80, 120, 54}, Edit::Lines::Multi};
  DataSet animals = three_columns();
  DataGrid grid{*this, {160, 50, 300, 120}};
  Edit last{*this, {20, 190, 120, 21}};
};

class GuiBaseForms : public ::testing::Test {
 protected:
  TApplication application{library_module()};
};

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
        EXPECT_NEAR(frame.left + frame.right, screen_width, 1) << "centred";
        EXPECT_NEAR(frame.top + frame.bottom, screen_height, 1) << "centred";
        const std::pair<Control*, Bounds> layout[] = {
            {&form.Panel_ToolBar, {0, 0, 615, 37}},   {&form.Panel_TopToolBar, {0, 0, 615, 5}},
            {&form.ToolBar1, {0, 5, 615, 30}},        {&form.Bevel_Panel, {0, 34, 615, 3}},
            {&form.Panel_Separator_1, {4, 0, 1, 26}},
        };
        for (const auto& [control, bounds] : layout)
          EXPECT_EQ(client_bounds(control->handle()), bounds);
        driver.on_gui([&] {
          for (Control* white : {static_cast<Control*>(&form.Panel_ToolBar),
                                 static_cast<Control*>(&form.Panel_TopToolBar),
                                 static_cast<Control*>(&form.ToolBar1),
                                 static_cast<Control*>(&form.Panel_Separator_1)})
            EXPECT_EQ(white->color(), RGB(255, 255, 255));
          EXPECT_EQ(form.color(), GetSysColor(COLOR_BTNFACE));
          EXPECT_EQ(form.font(), FontSpec::points("MS Sans Serif", 8));
          EXPECT_TRUE(form.key_preview);
        });
        driver.screenshot(window, "TCF_Global_Form7");
        driver.on_gui([&] { form.close(); });
      });
}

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

}  // namespace
}  // namespace calha::win32
