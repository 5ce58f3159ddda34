// DBGrid1's columns are made afresh at every opening of the list, one per field, fitted to their
// titles and first rows, as a grid without columns of its own does.
#include "win32/screens/pesquisa_global7_window.h"

namespace calha::win32 {

PesquisaGlobal7Window::PesquisaGlobal7Window(Connection& connection)
    : PesquisaWindow(506, 360, 54),
      ComboBox1(Panel1, {2, 8, 145, 21}),
      ComboBox2(Panel1, {152, 8, 81, 21}),
      Word_Search(Panel1, {237, 7, 196, 21}),
      RadioMaiuscula(Panel1, {435, 4, 70, 16}, "&Maiúsculas"),
      RadioMinuscula(Panel1, {435, 20, 70, 16}, "Mi&núsculas"),
      RadioIdentico(Panel1, {435, 36, 70, 16}, "&Idêntico"),
      DBGrid1(*this, {0, 91, 506, 269}),
      presenter_(*this, connection) {
  DBGrid1.set_align(Align::Client);
  DBGrid1.on_title_click = [this](DataGrid&, GridColumn& column) {
    presenter_.DBGrid1TitleClick(static_cast<std::size_t>(&column - DBGrid1.columns().data()));
  };
  DBGrid1.on_dbl_click = [this](Control&) { presenter_.DBGrid1DblClick(); };
  attach(presenter_,
         {ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico},
         DBGrid1);
  set_active_control(&Word_Search);
}

void PesquisaGlobal7Window::show_grid_columns(const std::vector<bool>& visible) {
  const DataSet& list = presenter_.cdsMain();
  std::vector<GridColumn> columns;
  for (std::size_t i = 0; i < list.field_count(); ++i) {
    GridColumn column;
    column.field = list.column(i).name;
    column.visible = visible.at(i);
    columns.push_back(std::move(column));
  }
  DBGrid1.set_columns(std::move(columns));
  DBGrid1.fit_columns();
}

}  // namespace calha::win32
