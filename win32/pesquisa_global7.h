// TF_PesquisaGlobal7's window, the single-selection lookup dialog ("Pesquisa ", 506 x 360): the
// shared tool bar and menus, the search panel with the column, the operator, the search box and
// the three case choices, and the read-only grid DBGrid1 with its row indicator, whose title click
// sorts and whose double click confirms. It owns its presenter (lookup/pesquisa_global7.h), which
// callers reach through presenter(): the library keeps one window for every caller, so the search
// text and the case choice of one use are there at the next.
#pragma once

#include "data/connection.h"
#include "lookup/pesquisa_global7.h"
#include "session/global_library.h"
#include "win32/pesquisa_window.h"

namespace calha::win32 {

class TF_PesquisaGlobal7 : public PesquisaWindow<PesquisaGlobal7View> {
 public:
  explicit TF_PesquisaGlobal7(Connection& connection = main_connection());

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
