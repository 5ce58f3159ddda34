// TNumEdit's behaviour without a window: an edit box for one number whose value lives only in its
// text. The properties with their side effects on the text, the focus rules (the text normalised
// on arrival, the range check guarding departure), what the unfocused control paints and where.
//
// The Win32 control implements NumEditView, builds an EditBoxState from its window for every
// character (num_edit_key_press with Value()) and calls DoEnter, DoExit and MouseDown with its
// own inherited processing. Everything runs on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/format_settings.h"
#include "forms/num_edit_key_press.h"

namespace calha {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// What the model needs of the edit window.
class NumEditView {
 public:
  virtual ~NumEditView() = default;
  virtual std::string text() const = 0;  // UTF-8
  virtual void set_text(const std::string& text) = 0;
  virtual bool focused() const = 0;
  virtual void select_all() = 0;
  virtual void repaint() = 0;
  // Re-creates the window so that the alignment style applies, keeping text, focus and selection.
  virtual void recreate() = 0;
  virtual void beep() = 0;  // the default system beep
  virtual void take_focus() = 0;
};

class NumEdit {
 public:
  using Notify = std::function<void(NumEdit& Sender)>;

  // Decimals 2, right-aligned, thousands separators on; the text is empty, so the value is 0.
  NumEdit(NumEditView& view, std::string name,
          const FormatSettings& settings = FormatSettings::process());
  NumEdit(const NumEdit&) = delete;  // OnOutOfRange's sender is this object
  NumEdit& operator=(const NumEdit&) = delete;

  const std::string& Name() const { return name_; }

  TAlignment Alignment() const { return alignment_; }
  // A different alignment re-creates the window; focused, the whole text is selected.
  void SetAlignment(TAlignment alignment);
  std::uint8_t Decimals() const { return decimals_; }
  // Always rewrites the text in the editing format with the new decimals (whole text selected when
  // focused) and repaints.
  void SetDecimals(std::uint8_t decimals);
  bool ShowSeparator() const { return show_separator_; }
  void SetShowSeparator(bool show);
  double Value() const;
  // The text becomes the editing format of `value`; focused, the whole text is selected.
  void SetValue(double value);

  // The range a value must lie in when the focus leaves, both bounds included; both 0: no range.
  double MinValue = 0;
  double MaxValue = 0;
  Notify OnOutOfRange;  // a value out of range when the focus leaves; unassigned: the beep

  // One character reaching the control, after OnKeyPress.
  NumEditKeyOutcome KeyPress(char16_t key, const EditBoxState& box) const;
  // Focus gained: the text in the editing format, `inherited` (which fires OnEnter), the whole
  // text selected.
  void DoEnter(const std::function<void()>& inherited);
  // Focus lost (CheckRange): in range, repaints and runs `inherited` (which fires OnExit);
  // otherwise OnOutOfRange or the beep, the whole text selected and the focus taken back.
  void DoExit(const std::function<void()>& inherited);
  bool InRange() const;
  // A left click: `inherited` places the caret; a click that brings the focus selects everything.
  void MouseDown(const std::function<void()>& inherited);

  // The text the unfocused control paints.
  std::string PaintText() const;

 private:
  void rewrite(double value);

  NumEditView& view_;
  std::string name_;
  const FormatSettings& settings_;
  TAlignment alignment_ = TAlignment::taRightJustify;
  std::uint8_t decimals_ = 2;
  bool show_separator_ = true;
};

// Where the unfocused control draws a text `text_width` wide in a rectangle from `left` to
// `right` with the edit's left margin.
int num_edit_text_x(TAlignment alignment, int left, int right, int text_width, int left_margin);

}  // namespace calha
