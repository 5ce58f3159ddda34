// The window of the preview TCF_Preview7, "Visualização": the report viewer filling the client
// area, the tool bar with "&Sair", "&Imprime", "Salvar P&DF", the "Paginação" group (four
// navigation buttons and the page box), the "Zoom" group, "&Localizar" and the find box it opens,
// the status line, and the context menu whose shortcuts work anywhere in the window (the find box's
// own menu takes Enter, Shift+Enter and Esc first while it has the focus). Its behaviour is the
// presenter's (forms/preview7.h): the controls' events call it, and this window is its PreviewView.
// Execute binds the viewer to a report (a new layout at every generation) or to pages a report
// action has started, and shows the window modally.
#pragma once

#include <memory>

#include "core/date_time.h"
#include "forms/preview7.h"
#include "win32/combo_box.h"
#include "win32/edit.h"
#include "win32/gdi_text_measurer.h"
#include "win32/label.h"
#include "win32/num_edit.h"
#include "win32/panel.h"
#include "win32/popup_menu.h"
#include "win32/report_viewer.h"
#include "win32/screens/preview_window.h"
#include "win32/speed_button_window.h"
#include "win32/tool_bar.h"

namespace calha::win32 {

class Preview7Window : public PreviewWindow, public PreviewView {
 public:
  Preview7Window();

  void Execute(Report& report) override;
  // The pages a report action has started, laid out with a GdiTextMeasurer.
  void Execute(PageGenerator& pages);

  GdiTextMeasurer measurer;
  TppViewer ppViewer1{*this, measurer};
  Panel Panel1{*this, {0, 0, 941, 15}};
  Label L_Status{Panel1, {4, 1, 900, 13}, "..."};
  ToolBar ToolBar1{*this, {0, 0, 941, 55}};
  SpeedButtonWindow B_Sair{ToolBar1, {0, 0, 65, 50}, "&Sair"};
  SpeedButtonWindow B_Imprime{ToolBar1, {0, 0, 65, 50}, "&Imprime"};
  SpeedButtonWindow B_SalvarPdf{ToolBar1, {0, 0, 65, 50}, "Salvar P&DF"};
  ToolSeparator ToolButton7{8};
  Panel Panel4{ToolBar1, {0, 0, 312, 52}};
  Panel Panel2{Panel4, {2, 2, 158, 48}};
  Label Label2{Panel2, {6, 3, 0, 0}, "Paginação"};
  SpeedButtonWindow SpeedButton3{Panel2, {6, 19, 25, 25}, ""};
  SpeedButtonWindow SpeedButton4{Panel2, {33, 19, 25, 25}, ""};
  TNumEdit NumEdit1{Panel2, {61, 20, 34, 24}, "NumEdit1"};
  SpeedButtonWindow SpeedButton5{Panel2, {98, 19, 25, 25}, ""};
  SpeedButtonWindow SpeedButton6{Panel2, {125, 19, 25, 25}, ""};
  Panel Panel3{Panel4, {164, 2, 140, 48}};
  Label Label3{Panel3, {8, 3, 0, 0}, "Zoom"};
  ComboBox AdrockComboBox1{Panel3, {8, 20, 124, 24}};
  ToolSeparator ToolButton8{8};
  SpeedButtonWindow B_Localiza{ToolBar1, {0, 0, 65, 50}, "&Localizar"};
  Panel Panel5{ToolBar1, {0, 0, 220, 52}};  // the find box, shown by "Localizar" and Ctrl+F
  Label Label5{Panel5, {8, 3, 0, 0}, "Localizar"};
  Edit E_Localiza{Panel5, {8, 20, 204, 24}};
  MenuItem Imprime1{"Imprime", {'P', true}};
  MenuItem SalvarPdf1{"Salvar PDF ...", {'S', true}};
  MenuItem N1{"-"};
  MenuItem Irparapgina1{"Ir para página ...", {'G', true}};
  MenuItem Zoom1{"Zoom", {'Z', true}};
  MenuItem N2{"-"};
  MenuItem Localizar1{"Localizar ...", {'F', true}};
  MenuItem ProximaOcorrencia1{"Próxima ocorrência", {VK_F3}};
  MenuItem OcorrenciaAnterior1{"Ocorrência anterior", {VK_F3, false, true}};
  MenuItem N3{"-"};
  MenuItem Sair1{"Sair", {VK_ESCAPE}};
  PopupMenu PopupMenu1{
      &Imprime1,           &SalvarPdf1,          &N1, &Irparapgina1, &Zoom1, &N2, &Localizar1,
      &ProximaOcorrencia1, &OcorrenciaAnterior1, &N3, &Sair1};
  // The find box's keys, before the window's own.
  MenuItem LocalizaProxima1{"Próxima ocorrência", {VK_RETURN}};
  MenuItem LocalizaAnterior1{"Ocorrência anterior", {VK_RETURN, false, true}};
  MenuItem LocalizaFecha1{"Fechar a busca", {VK_ESCAPE}};
  PopupMenu PopupMenu2{&LocalizaProxima1, &LocalizaAnterior1, &LocalizaFecha1};

  calha::TCF_Preview7& presenter() { return presenter_; }

  // PreviewView
  double page_box_value() const override { return NumEdit1.Value(); }
  void set_page_box_value(double value) override { NumEdit1.SetValue(value); }
  void focus_page_box() override { set_active_control(&NumEdit1); }
  void select_page_box_text() override { NumEdit1.select_all(); }
  std::string zoom_text() const override { return AdrockComboBox1.text(); }
  void set_zoom_index(int index) override { AdrockComboBox1.set_item_index(index); }
  void focus_zoom_box() override { set_active_control(&AdrockComboBox1); }
  void set_status(const std::string& caption) override;
  void close() override { Form::close(); }
  void show_find_box() override;
  void hide_find_box() override { Panel5.set_visible(false); }
  std::string find_text() const override { return E_Localiza.text(); }
  void set_find_box_error(bool error) override;
  std::optional<std::string> ask_pdf_file(const std::string& proposed) override;

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void NumEdit1KeyDown(const Shortcut& key);

  calha::TCF_Preview7 presenter_{*this, ppViewer1};
  std::unique_ptr<PageGenerator> generated_;
};

}  // namespace calha::win32
