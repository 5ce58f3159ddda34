// The steps run in a fixed order on one pending key, each of which may swallow it; the edit box
// then inserts what is left at the caret (replacing a selection), which the view hands it.
#include "forms/num_edit_key_press.h"

namespace calha {
namespace {

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool accepted(char16_t key, char16_t separator) {
  return is_digit(key) || key == u'-' || key == separator || key == kCopyKey ||
         key == kBackspaceKey || key == kPasteKey || key == kCutKey;
}

void place_caret(EditBoxState& box, int caret) {
  // A negative caret is clamped to 0, and any selection is dropped.
  box.selection_start = caret < 0 ? 0 : caret;
  box.selection_length = 0;
}

void toggle_sign(EditBoxState& box, double value) {
  const int caret = box.selection_start;
  const int length = static_cast<int>(box.text.size());
  // A positive value gets a leading minus, a negative one loses its first character (its minus),
  // and zero keeps its text. The caret moves by the change in length: "12,5" with the caret at 2
  // becomes "-12,5" with the caret at 3.
  if (value > 0) {
    box.text.insert(0, 1, u'-');
  } else if (value < 0) {
    box.text.erase(0, 1);
  }
  place_caret(box, caret + static_cast<int>(box.text.size()) - length);
}

}  // namespace

NumEditKeyOutcome num_edit_key_press(char16_t key, EditBoxState box, int decimals, double value,
                                     const FormatSettings& settings) {
  NumEditKeyOutcome out{std::move(box), key, false};
  // A key already swallowed by OnKeyPress comes back unchanged and without a beep.
  if (out.key == 0) return out;
  EditBoxState& b = out.box;
  const auto separator = static_cast<char16_t>(settings.decimal_separator);
  const auto refuse = [&out] {
    out.key = 0;
    out.beep = true;
    return out;
  };

  // Both comma and full stop map to the regional separator before the filter, so with ',' as
  // separator a typed '.' becomes ','.
  if (out.key == u',' || out.key == u'.') out.key = separator;
  if (!accepted(out.key, separator)) return refuse();
  // With a negative value, typing at position 0 with nothing selected would put the character in
  // front of the minus sign; only the minus sign is let through.
  if (value < 0 && b.selection_start == 0 && b.selection_length == 0 && out.key != u'-') {
    return refuse();
  }
  if (out.key == separator && decimals == 0) return refuse();

  if (out.key == u'-') {
    if (b.whole_selected()) return out;  // the minus sign starts a new number
    toggle_sign(b, value);
    out.key = 0;
    return out;
  }

  const std::size_t found = b.text.find(separator);
  // The position just behind an existing separator, or -1: "12,50" gives found 2 and behind 3.
  const int behind = found == std::u16string::npos ? -1 : static_cast<int>(found) + 1;
  const int length = static_cast<int>(b.text.size());
  if (out.key == separator) {
    if (b.whole_selected()) return out;
    if (behind >= 0) {
      place_caret(b, behind);
      out.key = 0;
    } else if (b.selection_start + decimals < length) {
      b.text.resize(static_cast<std::size_t>(b.selection_start + decimals));
      place_caret(b, b.selection_start);
    }
    return out;
  }

  // The caret is in or after a decimal part that already holds `decimals` characters, with nothing
  // selected.
  const bool in_full_decimals = behind >= 0 && b.selection_start >= behind &&
                                length - behind >= decimals && b.selection_length == 0;
  if (!in_full_decimals) return out;
  if (b.selection_start == length) {
    // At the end of a full decimal part, "1,50" with the caret at 4, a '7' is refused and beeps.
    if (out.key != kBackspaceKey) return refuse();
  } else if (is_digit(out.key)) {
    // Typed inside, "1,50" with the caret at 2, the text becomes "1,5" and the box's insertion
    // makes "1,75", so the length stays the same.
    b.text.pop_back();
  }
  return out;
}

}  // namespace calha
