// The window of TCF_Print_Form7, the base of every report screen's window: the report tool bar
// ("&Visualiza", "&Imprime", "&Sair") on the base form's strip, the print dialog and the report
// context menu, which the base attaches to nothing. The guard of the two report actions belongs to
// the screen's presenter (forms/print_form7.h, a calha::TCF_Print_Form7): bind() makes a press of
// either button, by mouse, mnemonic or menu item, click the presenter's button, and this window is
// the presenter's PrintFormView (the focus leaves the active control before an action).
#pragma once

#include "forms/print_form7.h"
#include "report/report.h"
#include "win32/popup_menu.h"
#include "win32/print_dialog.h"
#include "win32/screens/global_form7.h"
#include "win32/speed_button_window.h"

namespace calha::win32 {

class PrintForm7Window : public TCF_Global_Form7, public PrintFormView {
 public:
  // The stored layout. The creation handler is the window's part of the screen's FormCreate: it
  // lets the application handle its pending messages (the presenter's part, putting the guarded
  // wrappers on the buttons, runs when the presenter is built).
  PrintForm7Window();

  SpeedButtonWindow B_Visualiza;
  SpeedButtonWindow B_Imprime;
  ToolSeparator Template_Separator2{8};
  SpeedButtonWindow B_Sair;
  PrintDialog PrintDialog1;
  MenuItem Visualiza1;
  MenuItem Imprime1;
  MenuItem N2;
  MenuItem Sair1;
  PopupMenu Print_PopupMenu;

  // The screen's presenter, whose guarded buttons the report buttons click from now on.
  void bind(calha::TCF_Print_Form7& presenter);

  void B_SairClick(Control& Sender);
  void B_ConfiguraClick(Control& Sender);
  void ToolButton6Click(Control& Sender);
  void Visualiza1Click(MenuItem& Sender);
  void Imprime1Click(MenuItem& Sender);
  void Sair1Click(MenuItem& Sender);
  // Shows the report in a new preview window, modally, and releases the window afterwards, also
  // when showing fails.
  void Preview(Control& Sender, Report& report);

  void leave_active_control() override;

 private:
  calha::TCF_Print_Form7* presenter_ = nullptr;
};

}  // namespace calha::win32
