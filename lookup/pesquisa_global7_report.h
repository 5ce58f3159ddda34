// TF_PesquisaGlobal7Report, the multi-selection lookup dialog, as a presenter. The caller fills
// parametrosPesquisa (and ResultField, which the dialog keeps) before every Open: the dialog puts
// the record back to its defaults after every use. It lists the caller's SELECT in a grid of
// eleven columns (a tick column, nine data columns and the hidden active column), searches like
// the single-selection dialog, filters by an active/inactive column with two check boxes, draws
// inactive rows red, and answers the chosen values as texts.
//
// Conventions of the caller's SELECT: in multi-selection mode the first column is SEL (1 ticked,
// 0 not); the active column (nomeCampoAtivo, or ATIVO when those letters appear anywhere in the
// SELECT) holds 1 for active rows and belongs last, since the grid hides the last column when
// there is one. Ticks live in the cached rows only and never reach the database.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "data/connection.h"
#include "lookup/lookup_dialog.h"
#include "lookup/pesquisa_dialog.h"
#include "lookup/pesquisa_view.h"
#include "session/global_library.h"

namespace calha {

struct TParametrosPesquisa {
  std::string Sql;                       // the caller's SELECT
  Value ResultField = Value::int32(1);   // carried with the record; the dialog does not read it
  Value DefaultField = Value::int32(2);  // preset search column, from 1 in the search-column list
  Value DefaultOperator = Value::int32(3);  // preset operator, from 1 in kOperadores ("Contendo")
  std::string nomeCampoAtivo;               // the active column, in upper case; empty: look for it
  pgStyle Style = pgWordSearch;             // carried with the record; the panel always shows
  bool utilizaMultiplasSelecao = false;     // the tick column, and several rows answered
};

// One column of the grid: the field it shows (none when unbound), whether it shows, and its
// title when it has one of its own (otherwise the title is the field's name).
struct ColunaGrade {
  std::string campo;
  bool visivel = true;
  std::optional<std::string> titulo;
};

// The table view cxGrid1DBTableView1.
struct GradeReport {
  static constexpr std::size_t kSelecionado = 0;  // grdColunSelecionado, the tick column
  static constexpr std::size_t kAtivo = 10;       // grdAtivo, never shown
  std::array<ColunaGrade, 11> colunas;
  bool largura_automatica = true;  // the columns share the grid's width; else sized to content
};

// The situation panel pnlAtivo with its two check boxes.
struct SituacaoControls {
  bool visivel = false;   // pnlAtivo
  bool ativos = true;     // chkAtivos "Ativos"
  bool inativos = false;  // chkInativos "Inativos"
};

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How a data cell is drawn: its text colour, and its background when not the grid's own.
struct DesenhoCelula {
  Rgb texto;
  std::optional<Rgb> fundo;
  friend bool operator==(const DesenhoCelula&, const DesenhoCelula&) = default;
};

class PesquisaGlobal7ReportView : public PesquisaView {
 public:
  // pnlMultiplasSelecao with the select-all, clear-all and invert buttons.
  virtual void show_selection_panel(bool shown) = 0;
  virtual void show_situation(const SituacaoControls& situacao) = 0;
  virtual void show_grid(const GradeReport& grade) = 0;
  // An information message box with an OK button.
  virtual void show_message(const std::string& text) = 0;
};

class TF_PesquisaGlobal7Report : public PesquisaDialog {
 public:
  static constexpr std::string_view kNenhumaSituacao =
      "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";

  explicit TF_PesquisaGlobal7Report(PesquisaGlobal7ReportView& view,
                                    Connection& connection = main_connection());

  TParametrosPesquisa parametrosPesquisa;
  // Which column's value is answered, counting from 0 among the data columns (SEL not counted).
  int ResultField = 0;

  // The chosen values: the ticked rows' (the only row's, when the list has one), or the current
  // row's without multi-selection; a null is an empty text. No list when the person did not
  // confirm. Never fails: a failure ends the use quietly with the list built so far, if any.
  std::optional<std::vector<std::string>> Open();

  // What the window shows; it writes the person's clicks on the check boxes here.
  SituacaoControls& situacao() { return situacao_; }
  const GradeReport& grade() const { return grade_; }

  void FormShow() override;
  void chkAtivosClick() { situation_search(); }
  void chkInativosClick() { situation_search(); }
  void b_SelecionarTodosClick();
  void b_DesmarcarTodosClick();
  void b_InverterSelecaoClick();
  // Ticks the current row in multi-selection mode, then confirms; nothing on an empty list.
  void cxGrid1DBTableView1DblClick();
  // How a data cell of a row is drawn: selected is the highlighted row; ativo is the row's value
  // as grdAtivo shows it.
  DesenhoCelula cxGrid1DBTableView1CustomDrawCell(bool selected, std::string_view ativo) const;

 private:
  enum class Marca { Todos, Nenhum, Inverte };

  void B_LocalizaClick() override;
  void FormCloseQuery() override;
  void LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }
  void MontaSql();
  void bind_columns();
  void preset_search();
  void situation_search();
  void set_check(bool& box, bool checked);
  void mark(Marca marca);
  void answer(std::vector<std::string>& values);

  PesquisaGlobal7ReportView& window_;
  SituacaoControls situacao_;
  GradeReport grade_;
  bool vAtualizandoCheck = false;  // a search runs for a situation box: it neither confirms nor
                                   // aborts
};

}  // namespace calha
