// What the numeric edit does with one typed character before the edit box takes it: the character
// filter, the sign toggle, the decimal step and the decimal limit, as a function of the box's
// state, so that every rule can be checked without a window.
//
// Positions count the box's own units (UTF-16, as EM_GETSEL gives them), so the text is held as
// the box holds it; the caller reads the value from the same text (TextToValue).
#pragma once

#include <string>

#include "core/format_settings.h"

namespace calha {

// The character codes an edit box gets for Ctrl+C, Backspace, Ctrl+V and Ctrl+X.
inline constexpr char16_t kCopyKey = 3;
inline constexpr char16_t kBackspaceKey = 8;
inline constexpr char16_t kPasteKey = 22;
inline constexpr char16_t kCutKey = 24;

// An edit box's text and selection; with nothing selected, selection_start is the caret.
struct EditBoxState {
  std::u16string text;
  int selection_start = 0;
  int selection_length = 0;

  // Selection as long as the text, so an empty text counts as selected.
  bool whole_selected() const { return selection_length == static_cast<int>(text.size()); }
  friend bool operator==(const EditBoxState&, const EditBoxState&) = default;
};

struct NumEditKeyOutcome {
  EditBoxState box;  // once the control's own steps ran, before the edit box takes the key
  char16_t key = 0;  // handed on to the edit box; 0: swallowed
  bool beep = false;
};

// One character (after OnKeyPress) in a box holding `value` with `decimals` decimals:
// - a comma or full stop becomes the decimal separator; only digits, the minus sign, the decimal
//   separator, Backspace, copy, paste and cut pass, and nothing but the minus sign in front of the
//   minus sign of a negative value, and no separator with no decimals: a refused key beeps;
// - the minus sign toggles the sign in place, the caret beside the same digit (a zero value keeps
//   its text); with the whole text selected it replaces it instead, as the start of a new number;
// - the decimal separator moves the caret behind the one already there, or cuts the text so that
//   at most `decimals` characters follow the new one (unless it replaces the whole text);
// - in a full decimal part with nothing selected, a digit typed inside drops the last character
//   so the others shift right, and at the end only Backspace passes. Other keys inside it do what
//   they do in any edit box: shifting for them would destroy a digit nobody touched.
NumEditKeyOutcome num_edit_key_press(char16_t key, EditBoxState box, int decimals, double value,
                                     const FormatSettings& settings);

}  // namespace calha
