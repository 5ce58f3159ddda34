// The base form built from the library's controls at its designed sizes, with the key preview and
// the flag operations passed to the platform-free code in forms/, so the behaviour is tested
// without a window; the key preview sees the active grid through a small adapter.
#include "win32/screens/global_form7.h"

#include "forms/provider_flags.h"
#include "win32/data_grid.h"

namespace calha::win32 {
namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
}

TCF_Global_Form7::TCF_Global_Form7()
    : Panel_ToolBar(*this, {0, 0, 615, 37}),
      Panel_TopToolBar(Panel_ToolBar, {0, 0, 615, 5}),
      ToolBar1(Panel_ToolBar, {0, 5, 615, 30}),
      Bevel_Panel(Panel_ToolBar, {0, 34, 615, 3}),
      Panel_Separator_1(ToolBar1, {0, 0, 1, 26}) {
  set_caption("<Inserir um Título>");
  set_font(ControlFont::points("MS Sans Serif", 8));
  set_client_size(615, 335);
  key_preview = true;
  on_key_press = [this](char16_t& Key) { FormKeyPress(*this, Key); };

  for (Panel* white : {&Panel_ToolBar, &Panel_TopToolBar, &Panel_Separator_1})
    white->set_color(kWhite);
  ToolBar1.set_color(kWhite);
  Panel_ToolBar.set_align(Align::Top);
  Panel_TopToolBar.set_align(Align::Top);
  ToolBar1.set_align(Align::Top);
  Bevel_Panel.set_align(Align::Bottom);
  ToolBar1.add(Template_Separator1);
  ToolBar1.add(Panel_Separator_1);
}

void TCF_Global_Form7::FormKeyPress(Control& /*Sender*/, char16_t& Key) {
  calha::FormKeyPress(key_preview_window_, Key);
}

void TCF_Global_Form7::SetFlagField(DataSet& data_set, const std::vector<std::string>& fields,
                                    ProviderFlags flags) {
  calha::SetFlagField(data_set, fields, flags);
}

void TCF_Global_Form7::SetFlagKey(DataSet& data_set, const std::vector<std::string>& keys) {
  calha::SetFlagKey(data_set, keys);
}

bool TCF_Global_Form7::KeyPreview::active_control_is_grid() const {
  return dynamic_cast<DataGrid*>(form_.active_control()) != nullptr;
}

int TCF_Global_Form7::KeyPreview::grid_column_count() const {
  return static_cast<DataGrid*>(form_.active_control())->visible_column_count();
}

int TCF_Global_Form7::KeyPreview::grid_selected_column() const {
  return static_cast<DataGrid*>(form_.active_control())->selected_column();
}

void TCF_Global_Form7::KeyPreview::select_grid_column(int column) {
  static_cast<DataGrid*>(form_.active_control())->select_column(column);
}

void TCF_Global_Form7::KeyPreview::select_next_control() { form_.select_next_control(); }

}  // namespace calha::win32
