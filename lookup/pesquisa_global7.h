// TF_PesquisaGlobal7, the single-selection lookup dialog, as a presenter: Open lists the rows of
// the caller's SELECT, the person narrows the list with a search on one column and re-sorts it by
// a column title, and the chosen row's value of one column goes back to the caller. The library
// keeps one instance for every caller, so the search text and the case choice of one use are
// still there at the next.
//
// A search or a sort rewrites only its own lines of the query (lookup/lookup_sql.h), so a sort
// keeps the search and a search keeps the order. Columns named ROWID identify rows for the caller
// and are neither shown nor offered as search columns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/connection.h"
#include "lookup/lookup_dialog.h"
#include "lookup/pesquisa_dialog.h"
#include "lookup/pesquisa_view.h"
#include "session/global_library.h"

namespace calha {

class PesquisaGlobal7View : public PesquisaView {
 public:
  // Which of cdsMain's columns the grid shows, by position.
  virtual void show_grid_columns(const std::vector<bool>& visible) = 0;
};

class TF_PesquisaGlobal7 : public PesquisaDialog, public LookupDialog {
 public:
  explicit TF_PesquisaGlobal7(PesquisaGlobal7View& view,
                              Connection& connection = main_connection());

  // Answers the chosen row's value of column ResultField (counting from 1 among all the result's
  // columns, a ROWID column included), or null when the person cancels or the list is empty. A
  // failure of the caller's SELECT reaches the caller, and the dialog is not shown.
  Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
             pgStyle Style, const std::string& OrderField) override;

  // The focus to the search box, its text selected, when the search panel is in use; otherwise
  // to the grid.
  void FormShow() override;
  // The person double-clicked a row: confirm.
  void DBGrid1DblClick() { B_OK.Click(); }
  // A click on the title of cdsMain's column at that position: the list sorted by it, ascending.
  void DBGrid1TitleClick(std::size_t Column);

 private:
  void B_LocalizaClick() override;
  void cdsMainAfterOpen() override;
  void preset_search(int DefaultField, int DefaultOperator);
  Value result(int ResultField) const;

  PesquisaGlobal7View& window_;
  bool painel_em_uso_ = false;  // the search panel shown in this use
};

}  // namespace calha
