// What the two lookup dialogs' windows share: the white tool bar with "&OK", "&Cancela" and
// "&Localizar", the search panel Panel1, the window's and the search box's context menus with their
// shortcuts, and the presenter's window interface for all of it (modal showing, the search panel's
// controls, the list, focus, hourglass). Each dialog places the search panel's controls and its
// grid itself and hands them over with attach(); from then on every event goes to the presenter.
//
// The keyboard is the menus': Enter in the search box is "Localizar" (the search box's menu),
// Enter anywhere else "OK", Esc "Cancela", F3 "&Localizar" (the window's menu, also on the grid).
#pragma once

#include <optional>

#include "lookup/pesquisa_dialog.h"
#include "win32/application.h"
#include "win32/bevel.h"
#include "win32/combo_box.h"
#include "win32/data_grid.h"
#include "win32/edit.h"
#include "win32/form.h"
#include "win32/panel.h"
#include "win32/popup_menu.h"
#include "win32/radio_button.h"
#include "win32/speed_button_window.h"
#include "win32/tool_bar.h"

namespace calha::win32 {

// The controls of a search panel, wherever a dialog puts them.
struct SearchPanelControls {
  ComboBox& ComboBox1;  // the search column
  ComboBox& ComboBox2;  // the operator
  Edit& Word_Search;
  RadioButton& RadioMaiuscula;
  RadioButton& RadioMinuscula;
  RadioButton& RadioIdentico;
};

// View: the presenter's window interface (PesquisaGlobal7View or PesquisaGlobal7ReportView).
template <class View>
class PesquisaWindow : public Form, public View {
 public:
  Panel Panel_ToolBar;
  Panel Panel_TopToolBar;
  ToolBar ToolBar2;
  Bevel Bevel_Panel;
  SpeedButtonWindow B_OK;
  SpeedButtonWindow B_Cancela;
  ToolSeparator ToolButton2{8};
  Panel Panel2;
  SpeedButtonWindow B_Localiza;
  Panel Panel1;
  MenuItem Pesquisar1;
  MenuItem N1;
  MenuItem OK1;
  MenuItem Cancela1;
  PopupMenu PopupMenu1;
  MenuItem Localizar1;
  PopupMenu PopupMenu2;

  void show_modal() override;
  void end_modal() override;
  void show_search_panel(bool shown) override;
  void show_controls(const PesquisaControls& controls) override;
  void show_list(const DataSet& cdsMain) override;
  void focus_search_box() override;
  void focus_grid() override;
  void set_hourglass(bool on) override;

 protected:
  // The stored layout's common part: a client area of that size, the search panel that high.
  PesquisaWindow(int width, int height, int search_panel_height);
  ~PesquisaWindow() override;

  // The search panel's controls, the grid and the presenter behind them: their looks, menus and
  // events. Called once, by the dialog's constructor.
  void attach(PesquisaDialog& dialog, const SearchPanelControls& search, DataGrid& grid);

  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  PesquisaDialog* dialog_ = nullptr;
  std::optional<SearchPanelControls> search_;
  DataGrid* grid_ = nullptr;

 private:
  HICON icon_;
  std::optional<HourglassCursor> hourglass_;
};

}  // namespace calha::win32
