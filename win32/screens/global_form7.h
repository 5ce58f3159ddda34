// TCF_Global_Form7, the base form of every screen of the form framework: a fixed-size window
// centred on the screen, with a white tool-bar strip across its top, on which Enter moves to the
// next control (FormKeyPress), and the two operations on a cached data set's update flags.
#pragma once

#include <string>
#include <vector>

#include "data/data_set.h"
#include "data/field_flags.h"
#include "forms/form_key_press.h"
#include "win32/bevel.h"
#include "win32/form.h"
#include "win32/panel.h"
#include "win32/tool_bar.h"

namespace calha::win32 {

class TCF_Global_Form7 : public Form {
 public:
  TCF_Global_Form7();

  Panel Panel_ToolBar;
  Panel Panel_TopToolBar;
  ToolBar ToolBar1;
  Bevel Bevel_Panel;
  ToolSeparator Template_Separator1{4};
  Panel Panel_Separator_1;

  // The key preview: Enter moves to the next control, or to the next column in a data grid.
  void FormKeyPress(Control& Sender, char16_t& Key);

  void SetFlagField(DataSet& data_set, const std::vector<std::string>& fields, ProviderFlags flags);
  void SetFlagKey(DataSet& data_set, const std::vector<std::string>& keys);

 private:
  // What FormKeyPress needs of this window.
  class KeyPreview : public KeyPreviewWindow {
   public:
    explicit KeyPreview(TCF_Global_Form7& form) : form_(form) {}
    bool active_control_is_grid() const override;
    int grid_column_count() const override;
    int grid_selected_column() const override;
    void select_grid_column(int column) override;
    void select_next_control() override;

   private:
    TCF_Global_Form7& form_;
  };

  KeyPreview key_preview_window_{*this};
};

}  // namespace calha::win32
