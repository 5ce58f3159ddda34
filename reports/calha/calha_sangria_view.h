// The report screen's window as its presenter sees it. The window (win32/) and the tests' fake
// both implement it: it fills the two lookup combo boxes from the lists the presenter opened, shows
// what the presenter put into the controls, and lets the focus leave the active control for the
// guard of the report actions (PrintFormView). The person's own edits go the other way: the window
// writes them into the presenter's controls() and calls the matching event handler.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/value.h"
#include "data/data_set.h"
#include "forms/print_form7.h"

namespace calha {

// What the screen's controls hold.
struct CalhaSangriaControls {
  Value linha;                         // DBLookupComboBoxLinha's key: an ID_LINHA_PRODUCAO
  std::optional<DateTime> data_abate;  // cxDateEditDataAbate; none while the box is empty
  Value lote;                          // DBLookupComboBoxLote's key: a SEQUENCIA, 0 for all
  std::vector<std::string> destinos;   // the lines of edtDestinos, one origin code each
  int situacao = 2;                    // rgSituacao: 0 "Conforme", 1 "Não Conforme", 2 "Todas"
};

class CalhaSangriaView : public PrintFormView {
 public:
  // cds_LinhaProducao was opened: the line box lists its DESCRICAO, keyed by ID_LINHA_PRODUCAO.
  virtual void show_line_list(const DataSet& cds_LinhaProducao) = 0;
  // CDS_LoteAbate was (re)opened: the lot box lists its PROPRIEDADE_RURAL, keyed by SEQUENCIA. A
  // key that is not in the new list shows no text and still applies.
  virtual void show_lot_list(const DataSet& CDS_LoteAbate) = 0;
  // The presenter set every control's contents (showing the screen).
  virtual void show_controls(const CalhaSangriaControls& controls) = 0;
  // An origin was picked: the origin box shows these lines. No other control is touched, so a
  // date still being typed stays as it is.
  virtual void show_destinos(const std::vector<std::string>& destinos) = 0;
};

}  // namespace calha
