// The multi-selection dialog's Open, searches and selection buttons. A search always starts again
// from the caller's SELECT; the situation boxes' searches only refresh the list (they neither
// confirm nor abort), and their flag is cleared however the search ends. Every use binds and
// hides the grid's columns afresh, so a use with fewer columns does not hide columns of the next.
#include "lookup/pesquisa_global7_report.h"

#include <cstddef>
#include <stdexcept>

#include "core/silent_abort.h"
#include "core/text.h"
#include "lookup/lookup_sql.h"

namespace calha {
namespace {

constexpr std::string_view kSel = "SEL";

// Removes the entry of the field at that position; the entries had shifted when an earlier one
// was removed.
void remove_entry(std::vector<std::string>& entries, std::size_t position,
                  std::optional<std::size_t> removed_before) {
  if (removed_before && *removed_before < position) --position;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(PesquisaGlobal7ReportView& view,
                                                   Connection& connection)
    : PesquisaDialog(view, connection), window_(view) {}

std::optional<std::vector<std::string>> TF_PesquisaGlobal7Report::Open() {
  std::optional<std::vector<std::string>> values;
  try {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    window_.show_selection_panel(multi);
    grade_ = GradeReport();
    grade_.colunas[GradeReport::kSelecionado].visivel = multi;
    grade_.colunas[GradeReport::kAtivo].visivel = false;
    std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
    if (ativo.empty() && to_upper_ascii(parametrosPesquisa.Sql).find("ATIVO") != std::string::npos)
      ativo = "ATIVO";
    situacao_.visivel = !ativo.empty();
    grade_.colunas[GradeReport::kAtivo].campo = ativo;
    window_.show_situation(situacao_);
    MontaSql();
    window_.show_search_panel(true);
    bind_columns();
    show_modal();
    if (modal_result() == ModalResult::Ok) {
      values.emplace();
      answer(*values);
      LimpaParametros();
    }
  } catch (const std::exception&) {
    LimpaParametros();
  }
  close_list();
  return values;
}

void TF_PesquisaGlobal7Report::MontaSql() {
  close_list();
  set_sql(lookup_sql::multi_selection(parametrosPesquisa.Sql));
  reopen();
}

// The grid's columns bound to the result's fields, and the search columns: every field but the
// active one and SEL.
void TF_PesquisaGlobal7Report::bind_columns() {
  const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
  std::vector<std::string>& colunas = controls_.colunas;
  colunas.clear();
  std::optional<std::size_t> ativo, sel;
  for (std::size_t i = 0; i < cdsMain_.field_count(); ++i) {
    const std::string& name = cdsMain_.column(i).name;
    colunas.push_back(name);
    if (to_upper_ascii(name) == parametrosPesquisa.nomeCampoAtivo) ativo = i;
    if (multi && to_upper_ascii(name) == kSel) sel = i;
    const std::size_t column = multi ? i : i + 1;
    if (column >= grade_.colunas.size())
      throw std::length_error("A pesquisa tem mais colunas do que a grade mostra.");
    grade_.colunas[column].campo = name;
  }
  if (ativo) colunas.erase(colunas.begin() + static_cast<std::ptrdiff_t>(*ativo));
  for (std::size_t column = colunas.size() + (multi ? 0 : 1); column < GradeReport::kAtivo;
       ++column)
    grade_.colunas[column].visivel = false;
  if (multi) grade_.colunas[GradeReport::kSelecionado].titulo = "";
  grade_.largura_automatica = colunas.size() <= 3;
  if (sel) remove_entry(colunas, *sel, ativo);
  controls_.coluna = preset_index(parametrosPesquisa.DefaultField.as_int64(), colunas.size());
  controls_.operador =
      preset_index(parametrosPesquisa.DefaultOperator.as_int64(), kOperadores.size());
  window_.show_grid(grade_);
  view_.show_controls(controls_);
}

void TF_PesquisaGlobal7Report::answer(std::vector<std::string>& values) {
  if (!parametrosPesquisa.utilizaMultiplasSelecao) {
    values.push_back(cdsMain_.field(static_cast<std::size_t>(ResultField)).as_text());
    return;
  }
  const auto field = static_cast<std::size_t>(ResultField + 1);
  cdsMain_.first();
  if (cdsMain_.record_count() == 1) {
    values.push_back(cdsMain_.field(field).as_text());
    return;
  }
  for (; !cdsMain_.eof(); cdsMain_.next())
    if (cdsMain_.field(kSel).as_double() == 1) values.push_back(cdsMain_.field(field).as_text());
}

void TF_PesquisaGlobal7Report::FormShow() {
  vAtualizandoCheck = false;
  set_check(situacao_.ativos, true);
  set_check(situacao_.inativos, false);
  view_.focus_search_box();
  try {
    B_LocalizaClick();
  } catch (const SilentAbort&) {
  }
}

// A box set from code runs its click handler when its state changes.
void TF_PesquisaGlobal7Report::set_check(bool& box, bool checked) {
  if (box == checked) return;
  box = checked;
  window_.show_situation(situacao_);
  situation_search();
}

void TF_PesquisaGlobal7Report::situation_search() {
  struct Clears {
    bool& flag;
    ~Clears() { flag = false; }
  } clears{vAtualizandoCheck};
  vAtualizandoCheck = true;
  B_Localiza.Click();
}

void TF_PesquisaGlobal7Report::B_LocalizaClick() {
  if (situacao_.visivel && !situacao_.ativos && !situacao_.inativos) {
    window_.show_message(std::string(kNenhumaSituacao));
    return;
  }
  {
    Hourglass hourglass(view_);
    put_search_line(lookup_sql::multi_selection(parametrosPesquisa.Sql));
    if (situacao_.visivel) {
      std::vector<std::string> lines = sql();
      const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
      if (situacao_.ativos && situacao_.inativos)
        lines.emplace_back();
      else
        lines.push_back(" AND " + ativo + (situacao_.ativos ? " = 1 " : " = 0 "));
      set_sql(std::move(lines));
    }
    reopen();
  }
  if (!vAtualizandoCheck) confirm_single_row();
}

void TF_PesquisaGlobal7Report::FormCloseQuery() {
  if (modal_result() != ModalResult::Ok) LimpaParametros();
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick() { mark(Marca::Todos); }
void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick() { mark(Marca::Nenhum); }
void TF_PesquisaGlobal7Report::b_InverterSelecaoClick() { mark(Marca::Inverte); }

// Every row in the grid's order, which is the cached order (the grid does not sort by header);
// the current row stays current.
void TF_PesquisaGlobal7Report::mark(Marca marca) {
  if (cdsMain_.empty()) return;
  const DataSet::Bookmark current = cdsMain_.bookmark();
  for (cdsMain_.first(); !cdsMain_.eof(); cdsMain_.next()) {
    const bool ticked =
        marca == Marca::Todos || (marca == Marca::Inverte && cdsMain_.field(kSel).as_double() == 0);
    cdsMain_.edit();
    cdsMain_.set_field(kSel, Value::int32(ticked ? 1 : 0));
    cdsMain_.post();
  }
  cdsMain_.go_to(current);
  view_.show_list(cdsMain_);
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick() {
  if (cdsMain_.empty()) return;
  if (parametrosPesquisa.utilizaMultiplasSelecao) {
    cdsMain_.edit();
    cdsMain_.set_field(kSel, Value::int32(1));
    cdsMain_.post();
    view_.show_list(cdsMain_);
  }
  B_OK.Click();
}

DesenhoCelula TF_PesquisaGlobal7Report::cxGrid1DBTableView1CustomDrawCell(
    bool selected, std::string_view ativo) const {
  if (selected) return {{255, 255, 255}, Rgb{10, 36, 106}};
  const bool black = !situacao_.visivel || ativo == "1";
  return {black ? Rgb{0, 0, 0} : Rgb{255, 0, 0}, std::nullopt};
}

}  // namespace calha
