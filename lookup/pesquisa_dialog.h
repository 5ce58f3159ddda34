// What the two lookup dialogs share as presenters: the query on the main connection and its cached
// data set cdsMain, the search panel's controls, the tool bar's buttons and menu items, the search
// line put between the marker lines, the hourglass, and the modal use (FormShow, the window up
// until a button, a key or the close box ends it, then FormCloseQuery). Each dialog adds its Open,
// its FormShow and its search (B_LocalizaClick).
//
// A handler's failure goes to whoever called it: the window hands it to the application's error
// display, which shows nothing for the silent abort that ends a search finding several rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/connection.h"
#include "data/data_set.h"
#include "data/query.h"
#include "forms/speed_button.h"
#include "lookup/pesquisa_view.h"
#include "lookup/predicado.h"

namespace calha {

class PesquisaDialog {
 public:
  static constexpr int kEnter = 13;  // the key code Word_SearchKeyDown acts on

  PesquisaDialog(PesquisaView& view, Connection& connection);
  virtual ~PesquisaDialog() = default;
  PesquisaDialog(const PesquisaDialog&) = delete;  // the buttons' handlers hold this dialog
  PesquisaDialog& operator=(const PesquisaDialog&) = delete;

  // What the search panel holds; the window writes the person's edits here.
  PesquisaControls& controls() { return controls_; }
  // The list; the window moves its current row as the person moves in the grid.
  DataSet& cdsMain() { return cdsMain_; }
  // The query's lines as the last Open, search or sort left them.
  const std::vector<std::string>& sql() const { return query_.sql(); }
  ModalResult modal_result() const { return modal_result_; }

  // The comparison part of a search line (lookup/predicado.h).
  Comparacao Predicado(std::string_view operador, std::string_view valor) const;

  SpeedButton B_OK;        // "&OK": ends the modal use as confirmed
  SpeedButton B_Cancela;   // "&Cancela": ends it as cancelled
  SpeedButton B_Localiza;  // "&Localizar": the search

  // Handlers the window calls. The menu items click the buttons, whether enabled or not.
  void OK1Click() { B_OK.Click(); }
  void Cancela1Click() { B_Cancela.Click(); }
  void Pesquisar1Click() { B_Localiza.Click(); }
  // The search, then the focus on the grid; a search that found several rows stops before that.
  void Localizar1Click();
  void Word_SearchKeyDown(int Key);
  // B_Localiza is enabled exactly when the search box is not empty.
  void Word_SearchChange();
  // The window's close box: the modal use ends as cancelled.
  void CloseClick() { set_modal_result(ModalResult::Cancel); }
  virtual void FormShow() = 0;

 protected:
  virtual void B_LocalizaClick() = 0;
  // Runs after the modal use has ended, however it ended.
  virtual void FormCloseQuery() {}
  // Runs after every opening of cdsMain.
  virtual void cdsMainAfterOpen() {}

  // FormShow, then the window up until the use ends. A confirmation during FormShow, before the
  // window is up, has no effect.
  void show_modal();
  void set_modal_result(ModalResult result);

  void set_sql(std::vector<std::string> lines) { query_.set_sql(std::move(lines)); }
  // Closes cdsMain and runs the query again; after a failure the list stays closed.
  void reopen();
  void close_list();
  // The query becomes these lines with the search line for the panel's column, operator, text and
  // case choice in place of the previous one, and its value bound. When the search line cannot be
  // made (no column or no operator chosen) the query is left as it was.
  void put_search_line(std::vector<std::string> lines);
  // After a search: one row found confirms at once; several make the first current and end the
  // action with a silent abort; none leave the dialog as it is.
  void confirm_single_row();

  // The entry at a position counting from 1, as an index from 0; -1 when the list has none there.
  static int preset_index(std::int64_t position, std::size_t size);

  // The hourglass while it lives.
  class Hourglass {
   public:
    explicit Hourglass(PesquisaView& view) : view_(view) { view_.set_hourglass(true); }
    ~Hourglass() { view_.set_hourglass(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

   private:
    PesquisaView& view_;
  };

  PesquisaView& view_;
  PesquisaControls controls_;
  Query query_;
  DataSet cdsMain_;

 private:
  ModalResult modal_result_ = ModalResult::None;
};

}  // namespace calha
