// The guarded report action. BotaoClicado only guards against re-entry on the GUI thread, through
// window messages processed while an action runs (a preview window, a progress message).
#include "forms/print_form7.h"

namespace calha {

void TCF_Print_Form7::FormCreate() {
  EventoVisualizaFilho = B_Visualiza.OnClick;
  EventoImprimeFilho = B_Imprime.OnClick;
  B_Visualiza.OnClick = [this](SpeedButton& Sender) { ExecutaVisualiza(Sender); };
  B_Imprime.OnClick = [this](SpeedButton& Sender) { ExecutaImprime(Sender); };
  BotaoClicado = false;
}

void TCF_Print_Form7::ExecutaVisualiza(SpeedButton& Sender) {
  executa(EventoVisualizaFilho, Sender);
}

void TCF_Print_Form7::ExecutaImprime(SpeedButton& Sender) { executa(EventoImprimeFilho, Sender); }

void TCF_Print_Form7::executa(const SpeedButton::Handler& evento_filho, SpeedButton& sender) {
  view_.leave_active_control();
  if (BotaoClicado) return;
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(BotaoClicado);
  if (evento_filho) evento_filho(sender);
}

}  // namespace calha
