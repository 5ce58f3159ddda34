// The shared handlers. The buttons' handlers are bound once, here; a dialog's search is reached
// through B_Localiza whoever asks for it (the mouse, F3, Enter in the search box, code).
#include "lookup/pesquisa_dialog.h"

#include "core/silent_abort.h"
#include "lookup/lookup_sql.h"

namespace calha {

PesquisaDialog::PesquisaDialog(PesquisaView& view, Connection& connection)
    : view_(view), query_(connection) {
  // The handlers capture this, which is why the dialog cannot be copied.
  B_OK.OnClick = [this](SpeedButton&) { set_modal_result(ModalResult::Ok); };
  B_Cancela.OnClick = [this](SpeedButton&) { set_modal_result(ModalResult::Cancel); };
  B_Localiza.OnClick = [this](SpeedButton&) { B_LocalizaClick(); };
}

Comparacao PesquisaDialog::Predicado(std::string_view operador, std::string_view valor) const {
  return calha::Predicado(operador, valor);
}

void PesquisaDialog::Localizar1Click() {
  // When the search finds several rows it throws a silent abort, so the focus never moves to the
  // grid.
  B_Localiza.Click();
  view_.focus_grid();
}

void PesquisaDialog::Word_SearchKeyDown(int Key) {
  if (Key == kEnter) B_Localiza.Click();
}

void PesquisaDialog::Word_SearchChange() {
  controls_.localizar_habilitado = !controls_.texto.empty();
  view_.show_controls(controls_);
}

void PesquisaDialog::show_modal() {
  // The result is cleared again after FormShow, so a button clicked during FormShow is discarded
  // and the window still goes up.
  modal_result_ = ModalResult::None;
  FormShow();
  modal_result_ = ModalResult::None;
  view_.show_modal();
  // FormCloseQuery runs once the window has come down, whichever way the use ended.
  FormCloseQuery();
}

void PesquisaDialog::set_modal_result(ModalResult result) {
  modal_result_ = result;
  view_.end_modal();
}

void PesquisaDialog::close_list() {
  cdsMain_.close();
  view_.show_list(cdsMain_);
}

void PesquisaDialog::reopen() {
  // The list is closed first, so if the query fails to open it stays closed and the view shows it
  // closed.
  close_list();
  cdsMain_ = query_.open();
  cdsMainAfterOpen();
  view_.show_list(cdsMain_);
}

int PesquisaDialog::preset_index(std::int64_t position, std::size_t size) {
  // Position 3 of 5 gives index 2. Positions 0, -4 and 6 give -1. The unsigned cast comes only
  // after position >= 1 has been checked.
  return position >= 1 && static_cast<std::uint64_t>(position) <= size
             ? static_cast<int>(position - 1)
             : -1;
}

void PesquisaDialog::put_search_line(std::vector<std::string> lines) {
  // An index of -1, or one past the end, gives an empty name.
  const auto chosen = [](int index, const auto& items) -> std::string {
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? std::string(items[static_cast<std::size_t>(index)])
               : std::string();
  };
  const Comparacao comparacao =
      linha_de_pesquisa(chosen(controls_.coluna, controls_.colunas),
                        chosen(controls_.operador, kOperadores), controls_.texto, controls_.caixa);
  // The edit is made on the copy and only then stored, so a missing marker throws before the query
  // changes.
  lookup_sql::put_search_line(lines, comparacao.sql);
  query_.set_sql(std::move(lines));
  query_.param(kParametroPesquisa) = comparacao.valor;
}

void PesquisaDialog::confirm_single_row() {
  if (cdsMain_.empty()) return;
  if (cdsMain_.record_count() > 1) {
    cdsMain_.first();
    view_.show_list(cdsMain_);
    // The first row becomes current and is shown before the abort, and the dialog stays open.
    throw SilentAbort();
  }
  B_OK.Click();
}

}  // namespace calha
