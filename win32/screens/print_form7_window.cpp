// The report screen's window built on the base form with the library's buttons, menu and print
// dialog; every press only forwards to the presenter's buttons, so the guard of the two report
// actions lives once, in the platform-free code that the tests drive.
#include "win32/screens/print_form7_window.h"

#include <stdexcept>

#include "win32/application.h"
#include "win32/screens/preview_window.h"

namespace calha::win32 {

PrintForm7Window::PrintForm7Window()
    : B_Visualiza(ToolBar1, {0, 0, 65, 26}, "&Visualiza"),
      B_Imprime(ToolBar1, {0, 0, 65, 26}, "&Imprime"),
      B_Sair(ToolBar1, {0, 0, 65, 26}, "&Sair"),
      Visualiza1("&Visualiza", {'I', true}),
      Imprime1("&Imprime", {'P', true}),
      N2("-"),
      Sair1("&Sair", {VK_F4, true}),
      Print_PopupMenu{&Visualiza1, &Imprime1, &N2, &Sair1} {
  set_caption("Relatorio");
  set_border_icons(false, false);
  set_client_size(481, 199);
  const struct {
    SpeedButtonWindow& button;
    const char* hint;
  } buttons[] = {{B_Visualiza, "Exibir o relatório em vídeo"},
                 {B_Imprime, "Imprimir o relatório"},
                 {B_Sair, "Fechar a janela"}};
  for (const auto& [button, hint] : buttons) {
    button.set_font(ControlFont::points("MS Sans Serif", 8, true, kNavy));
    button.set_hint(hint);
  }
  ToolBar1.add(B_Visualiza);
  ToolBar1.add(B_Imprime);
  ToolBar1.add(Template_Separator2);
  ToolBar1.add(B_Sair);
  B_Visualiza.on_click = [this](Control&) {
    if (presenter_) presenter_->B_Visualiza.Click();
  };
  B_Imprime.on_click = [this](Control&) {
    if (presenter_) presenter_->B_Imprime.Click();
  };
  B_Sair.on_click = [this](Control& Sender) { B_SairClick(Sender); };
  Visualiza1.on_click = [this](MenuItem& Sender) { Visualiza1Click(Sender); };
  Imprime1.on_click = [this](MenuItem& Sender) { Imprime1Click(Sender); };
  Sair1.on_click = [this](MenuItem& Sender) { Sair1Click(Sender); };
  on_create = [] { Application->ProcessMessages(); };
}

void PrintForm7Window::bind(calha::TCF_Print_Form7& presenter) { presenter_ = &presenter; }

void PrintForm7Window::leave_active_control() { set_active_control(nullptr); }

void PrintForm7Window::B_SairClick(Control&) { close(); }

void PrintForm7Window::ToolButton6Click(Control&) { close(); }

void PrintForm7Window::B_ConfiguraClick(Control&) { PrintDialog1.execute(handle()); }

void PrintForm7Window::Visualiza1Click(MenuItem&) { B_Visualiza.click(); }

void PrintForm7Window::Imprime1Click(MenuItem&) { B_Imprime.click(); }

void PrintForm7Window::Sair1Click(MenuItem&) { B_Sair.click(); }

void PrintForm7Window::Preview(Control&, Report& report) {
  if (!PreviewWindow::create)
    throw std::runtime_error("A visualização de relatórios não está disponível nesta versão.");
  PreviewWindow& window = PreviewWindow::create();
  CF_Preview7 = &window;
  struct Release {  // destroyed once the messages already queued for it are handled
    PreviewWindow& window;
    ~Release() {
      CF_Preview7 = nullptr;
      window.release();
    }
  } release{window};
  window.Execute(report);
}

}  // namespace calha::win32
