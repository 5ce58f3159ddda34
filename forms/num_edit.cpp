// The value is read from the view's text every time it is asked for; only the properties that
// shape the text (decimals, alignment, separators, range) are kept here.
#include "forms/num_edit.h"

#include "core/text.h"
#include "forms/num_edit_text.h"

namespace calha {

NumEdit::NumEdit(NumEditView& view, std::string name, const FormatSettings& settings)
    : view_(view), name_(std::move(name)), settings_(settings) {}

void NumEdit::SetAlignment(TAlignment alignment) {
  // An unchanged alignment returns here, so the window is not re-created for nothing; recreate
  // keeps text, focus and selection, and the whole text is then selected only when focused.
  if (alignment == alignment_) return;
  alignment_ = alignment;
  view_.recreate();
  if (view_.focused()) view_.select_all();
}

void NumEdit::SetDecimals(std::uint8_t decimals) {
  // There is no early return for equal decimals, so the text is always rewritten. Value() does not
  // depend on decimals_, so setting it first still reads the old text's number.
  decimals_ = decimals;
  rewrite(Value());
}

void NumEdit::SetShowSeparator(bool show) {
  if (show == show_separator_) return;
  show_separator_ = show;
  view_.repaint();
}

double NumEdit::Value() const { return TextToValue(view_.text(), name_, settings_); }

void NumEdit::SetValue(double value) { rewrite(value); }

void NumEdit::rewrite(double value) {
  view_.set_text(editing_format(value, decimals_, settings_));
  if (view_.focused()) view_.select_all();
  view_.repaint();
}

NumEditKeyOutcome NumEdit::KeyPress(char16_t key, const EditBoxState& box) const {
  // Reads the box's pending UTF-16 text, not the view's, so the rules judge the state the window
  // handed over for this character.
  const double value = TextToValue(utf16_to_utf8(box.text), name_, settings_);
  return num_edit_key_press(key, box, decimals_, value, settings_);
}

void NumEdit::DoEnter(const std::function<void()>& inherited) {
  // The text is normalised to the editing format, without thousands separators, before `inherited`
  // fires OnEnter; the whole text is selected after that handler ran.
  view_.set_text(editing_format(Value(), decimals_, settings_));
  inherited();
  view_.select_all();
}

bool NumEdit::InRange() const {
  // Both bounds 0 means no range at all, so a range of exactly [0, 0] cannot be set.
  if (MinValue == 0 && MaxValue == 0) return true;
  const double value = Value();
  return MinValue <= value && value <= MaxValue;
}

void NumEdit::DoExit(const std::function<void()>& inherited) {
  if (InRange()) {
    view_.repaint();
    inherited();
    return;
  }
  // Out of range, `inherited` never runs, so OnExit does not fire; the focus is taken back whether
  // the handler or the beep answered.
  if (OnOutOfRange) {
    OnOutOfRange(*this);
  } else {
    view_.beep();
  }
  view_.select_all();
  view_.take_focus();
}

void NumEdit::MouseDown(const std::function<void()>& inherited) {
  // Read before `inherited`, which gives the control the focus; a click in an already focused box
  // only places the caret.
  const bool had_focus = view_.focused();
  inherited();
  if (!had_focus) view_.select_all();
}

std::string NumEdit::PaintText() const {
  const double value = Value();
  return show_separator_ ? display_format(value, decimals_, settings_)
                         : editing_format(value, decimals_, settings_);
}

int num_edit_text_x(TAlignment alignment, int left, int right, int text_width, int left_margin) {
  switch (alignment) {
    case TAlignment::taLeftJustify:
      return left_margin;
    case TAlignment::taRightJustify:
      // Right-justified example: left 0, right 100, text 40 wide, margin 2 gives 100 - 40 - 2 - 1
      // = 57. Centred, (0 + 100 - 40) / 2 = 30, and the margin is ignored.
      return right - text_width - left_margin - 1;
    case TAlignment::taCenter:
      return (left + right - text_width) / 2;
  }
  return left_margin;
}

}  // namespace calha
