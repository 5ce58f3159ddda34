// The window of TF_PesquisaGlobal7, the single-selection lookup dialog ("Pesquisa ", 506 x 360):
// the shared tool bar and menus, the search panel with the column, the operator, the search box and
// the three case choices, and the read-only grid DBGrid1 with its row indicator, whose title click
// sorts and whose double click confirms. It owns its presenter (lookup/pesquisa_global7.h), which
// callers reach through presenter(): the library keeps one window for every caller, so the search
// text and the case choice of one use are there at the next.
#pragma once

#include "data/connection.h"
#include "lookup/pesquisa_global7.h"
#include "session/global_library.h"
#include "win32/screens/pesquisa_window.h"

namespace calha::win32 {

class PesquisaGlobal7Window : public PesquisaWindow<PesquisaGlobal7View> {
 public:
  explicit PesquisaGlobal7Window(Connection& connection = main_connection());

  ComboBox ComboBox1;
  ComboBox ComboBox2;
  Edit Word_Search;
  RadioButton RadioMaiuscula;
  RadioButton RadioMinuscula;
  RadioButton RadioIdentico;
  DataGrid DBGrid1;

  calha::TF_PesquisaGlobal7& presenter() { return presenter_; }

  void show_grid_columns(const std::vector<bool>& visible) override;

 private:
  calha::TF_PesquisaGlobal7 presenter_;
};

}  // namespace calha::win32
