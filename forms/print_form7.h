// TCF_Print_Form7, the base of every report screen, as behaviour without a window: the report tool
// bar's buttons and the guard that keeps a report action from starting while one runs.
//
// How a concrete screen plugs in: it binds B_Visualiza.OnClick and B_Imprime.OnClick to its own
// handlers (the stored layout's binding), then calls FormCreate(), which puts the guarded wrappers
// on the two buttons. From then on every click (button, menu item, code) goes through the guard:
//   1. the focus leaves the active control (PrintFormView::leave_active_control); a failure there
//      ends the action before the guard is asked;
//   2. a request while an action runs is dropped without a word;
//   3. the screen's handler runs with the button as its sender;
//   4. the guard is idle again afterwards, also when the handler failed; the failure goes on.
//
// The window (win32/) implements PrintFormView, lets the application process its pending messages
// in its creation handler, and calls B_Visualiza.Click() / B_Imprime.Click() when the person
// presses a button. Everything runs on the GUI thread; no lock is involved.
#pragma once

#include "forms/speed_button.h"

namespace calha {

// What the guard needs of the window.
class PrintFormView {
 public:
  virtual ~PrintFormView() = default;
  // Clears the window's active control, so that the control that has the focus takes over what is
  // being typed in it and runs its leave handling now. May throw: the leave handling's failure.
  virtual void leave_active_control() = 0;
};

class TCF_Print_Form7 {
 public:
  explicit TCF_Print_Form7(PrintFormView& view) : view_(view) {}
  virtual ~TCF_Print_Form7() = default;
  TCF_Print_Form7(const TCF_Print_Form7&) = delete;  // the wrappers hold this window
  TCF_Print_Form7& operator=(const TCF_Print_Form7&) = delete;

  SpeedButton B_Visualiza;  // "&Visualiza": "Exibir o relatório em vídeo"
  SpeedButton B_Imprime;    // "&Imprime": "Imprimir o relatório"

  // Keeps the buttons' current handlers as the screen's and puts the guarded wrappers in their
  // place. Runs once, after the concrete screen has bound its handlers.
  void FormCreate();

 private:
  void ExecutaVisualiza(SpeedButton& Sender);
  void ExecutaImprime(SpeedButton& Sender);
  void executa(const SpeedButton::Handler& evento_filho, SpeedButton& sender);

  PrintFormView& view_;
  SpeedButton::Handler EventoVisualizaFilho;
  SpeedButton::Handler EventoImprimeFilho;
  bool BotaoClicado = false;
};

}  // namespace calha
