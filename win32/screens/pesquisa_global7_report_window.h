// The window of TF_PesquisaGlobal7Report, the multi-selection lookup dialog ("Pesquisa ", 526 x
// 380): the shared tool bar and menus; the search panel with the case choices on the right
// (Panel3), the column, operator and search box (Panel5) and the situation boxes "Ativos" and
// "Inativos" (pnlAtivo); the select-all, clear-all and invert buttons at the bottom
// (pnlMultiplasSelecao); and the grid cxGrid1 with its eleven columns: the tick column, nine data
// columns and the hidden active column, rows drawn white on navy when selected and red when
// inactive. It owns its presenter (lookup/pesquisa_global7_report.h), which callers reach through
// presenter().
#pragma once

#include "data/connection.h"
#include "lookup/pesquisa_global7_report.h"
#include "session/global_library.h"
#include "win32/check_box.h"
#include "win32/screens/pesquisa_window.h"

namespace calha::win32 {

class PesquisaGlobal7ReportWindow : public PesquisaWindow<PesquisaGlobal7ReportView> {
 public:
  explicit PesquisaGlobal7ReportWindow(Connection& connection = main_connection());

  Panel Panel3;
  RadioButton RadioMaiuscula;
  RadioButton RadioMinuscula;
  RadioButton RadioIdentico;
  Panel Panel4;
  Panel Panel5;
  ComboBox ComboBox1;
  ComboBox ComboBox2;
  Edit Word_Search;
  Panel pnlAtivo;
  CheckBox chkAtivos;
  CheckBox chkInativos;
  Panel pnlMultiplasSelecao;
  SpeedButtonWindow b_SelecionarTodos;
  SpeedButtonWindow b_DesmarcarTodos;
  SpeedButtonWindow b_InverterSelecao;
  DataGrid cxGrid1;

  calha::TF_PesquisaGlobal7Report& presenter() { return presenter_; }

  void show_selection_panel(bool shown) override;
  void show_situation(const SituacaoControls& situacao) override;
  void show_grid(const GradeReport& grade) override;
  void show_message(const std::string& text) override;

 private:
  void situation_clicked(CheckBox& box, bool SituacaoControls::*state,
                         void (calha::TF_PesquisaGlobal7Report::*handler)());
  void custom_draw_cell(const GridCell& cell, CellColors& colors);

  calha::TF_PesquisaGlobal7Report presenter_;
  bool showing_situation_ = false;  // the boxes set from the presenter: no click of their own
};

}  // namespace calha::win32
