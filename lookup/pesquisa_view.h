// The lookup dialogs' window as their presenters see it, what its search panel holds, and how a
// modal use ends. The window (win32/) and the tests' fakes implement it; the person's edits go
// the other way: the window writes them into the presenter's controls() and calls the handler.
#pragma once

#include <string>
#include <vector>

#include "data/data_set.h"
#include "lookup/predicado.h"

namespace calha {

enum class ModalResult { None, Ok, Cancel };

// What the search panel's controls hold.
struct PesquisaControls {
  std::vector<std::string> colunas;   // ComboBox1's items: the search columns
  int coluna = -1;                    // ComboBox1's selected entry, -1 for none
  int operador = -1;                  // ComboBox2's selected entry in kOperadores, -1 for none
  std::string texto;                  // Word_Search
  Caixa caixa = Caixa::Maiusculas;    // the radio button chosen
  bool localizar_habilitado = false;  // B_Localiza's Enabled
};

class PesquisaView {
 public:
  virtual ~PesquisaView() = default;

  // Shows the window modally and returns when end_modal() has been called while it was up.
  virtual void show_modal() = 0;
  // Ends the modal showing; does nothing when the window is not being shown modally.
  virtual void end_modal() = 0;

  // B_Localiza and the search panel Panel1 shown, and the menu item Pesquisar1 (F3) enabled, or
  // all three hidden and disabled.
  virtual void show_search_panel(bool shown) = 0;
  // The presenter changed the controls' contents itself.
  virtual void show_controls(const PesquisaControls& controls) = 0;
  // cdsMain was opened, closed, reopened or its current row moved by the presenter.
  virtual void show_list(const DataSet& cdsMain) = 0;

  virtual void focus_search_box() = 0;  // and select its whole text
  virtual void focus_grid() = 0;
  // The screen cursor: the hourglass while true, the default one when false.
  virtual void set_hourglass(bool on) = 0;
};

}  // namespace calha
