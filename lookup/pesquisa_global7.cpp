// The single-selection dialog's Open, search and sort. cdsMain is closed again whatever way a use
// ends, so an idle dialog holds no rows.
#include "lookup/pesquisa_global7.h"

#include <stdexcept>

#include "core/text.h"
#include "lookup/lookup_sql.h"

namespace calha {
namespace {

// The ASCII upper-case comparison also matches "rowid" and "RowId".
bool is_rowid(const std::string& name) { return to_upper_ascii(name) == "ROWID"; }

}  // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(PesquisaGlobal7View& view, Connection& connection)
    : PesquisaDialog(view, connection), window_(view) {}

Value TF_PesquisaGlobal7::Open(const std::string& SQL, int ResultField, int DefaultField,
                               int DefaultOperator, pgStyle Style, const std::string& OrderField) {
  close_list();
  set_sql(lookup_sql::single_selection(SQL, OrderField));
  // The guard is created only after the query has opened. A failed opening has already left the
  // list closed, and it reaches the caller without the dialog being shown.
  reopen();
  // From here on, any return or exception closes the list. That includes a failure in show_modal
  // or in result.
  struct ClosesList {
    TF_PesquisaGlobal7& dialog;
    ~ClosesList() { dialog.close_list(); }
  } closes_list{*this};

  painel_em_uso_ = Style == pgWordSearch;
  window_.show_search_panel(painel_em_uso_);
  if (painel_em_uso_) preset_search(DefaultField, DefaultOperator);
  show_modal();
  // result reads the row before the guard's destructor closes the list, because the return value
  // is built before the locals are destroyed.
  return modal_result() == ModalResult::Ok ? result(ResultField) : Value::null();
}

void TF_PesquisaGlobal7::preset_search(int DefaultField, int DefaultOperator) {
  controls_.colunas.clear();
  std::optional<std::size_t> rowid;
  for (std::size_t i = 0; i < cdsMain_.field_count(); ++i) {
    controls_.colunas.push_back(cdsMain_.column(i).name);
    if (is_rowid(cdsMain_.column(i).name)) rowid = i;
  }
  // DefaultField counts among all the columns, ROWID included, and the ROWID entry is removed only
  // afterwards. With columns ROWID, CODIGO and NOME, DefaultField 3 gives index 2, which shifts to
  // 1 (NOME). DefaultField 1 lands on ROWID and becomes -1.
  controls_.coluna = preset_index(DefaultField, controls_.colunas.size());
  if (rowid) {
    const int removed = static_cast<int>(*rowid);
    controls_.colunas.erase(controls_.colunas.begin() + removed);
    if (controls_.coluna == removed)
      controls_.coluna = -1;
    else if (controls_.coluna > removed)
      --controls_.coluna;
  }
  controls_.operador = preset_index(DefaultOperator, kOperadores.size());
  view_.show_controls(controls_);
}

Value TF_PesquisaGlobal7::result(int ResultField) const {
  // A bad column number throws only after the person has confirmed. The guard still closes the
  // list.
  if (ResultField < 1 || static_cast<std::size_t>(ResultField) > cdsMain_.field_count())
    throw std::out_of_range("A pesquisa não tem a coluna de resultado " +
                            std::to_string(ResultField) + ".");
  if (cdsMain_.empty()) return Value::null();
  const Value& value = cdsMain_.field(static_cast<std::size_t>(ResultField - 1));
  return value.is_null() ? Value::null() : value;
}

void TF_PesquisaGlobal7::FormShow() {
  if (painel_em_uso_)
    view_.focus_search_box();
  else
    view_.focus_grid();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
  std::vector<bool> visible;
  for (std::size_t i = 0; i < cdsMain_.field_count(); ++i)
    visible.push_back(!is_rowid(cdsMain_.column(i).name));
  window_.show_grid_columns(visible);
}

void TF_PesquisaGlobal7::B_LocalizaClick() {
  {
    Hourglass hourglass(view_);
    // The current lines are passed on, order line included, so the search keeps the sort.
    put_search_line(sql());
    reopen();
  }
  confirm_single_row();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(std::size_t Column) {
  Hourglass hourglass(view_);
  std::vector<std::string> lines = sql();
  lookup_sql::put_order_line(lines, cdsMain_.column(Column).name);
  set_sql(std::move(lines));
  reopen();
}

}  // namespace calha
