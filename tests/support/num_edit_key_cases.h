// The numeric edit's key rules as a table of cases, shared by the model's unit test (which lets a
// simulated edit box take the handed-on key) and the GUI test (which types them into a real
// TNumEdit): both must end with the same text, caret and selection.
//
// A box is written as its text with the caret as '|' or the selection in '[' ']': "12,|5" has the
// caret behind the comma, "1[23]" has "23" selected.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/num_edit_key_press.h"

namespace calha::test {

// What a paste inserts in these cases.
inline constexpr std::u16string_view kNumEditClipboard = u"7";

struct NumEditKeyCase {
  const char* rule;
  const char* before;
  char16_t key;
  int decimals;
  const char* after;  // once the edit box took the handed-on key
  char16_t handed;    // the key the control hands on; 0: swallowed
  bool beep;
  bool english = false;  // decimal point and thousands comma instead of Brazil's comma and point
};

// clang-format off
inline const NumEditKeyCase kNumEditKeyCases[] = {
    // the character filter
    {"full stop becomes the comma", "12|", u'.', 2, "12,|", u',', false},
    {"comma stays the comma", "12|", u',', 2, "12,|", u',', false},
    {"English: comma becomes the point", "12|", u',', 2, "12.|", u'.', false, true},
    {"English: point stays", "12|", u'.', 2, "12.|", u'.', false, true},
    {"no decimals: full stop refused", "12|", u'.', 0, "12|", 0, true},
    {"no decimals: comma refused", "12|", u',', 0, "12|", 0, true},
    {"letter refused", "12|", u'a', 2, "12|", 0, true},
    {"blank refused", "12|", u' ', 2, "12|", 0, true},
    {"Enter refused", "12|", u'\r', 2, "12|", 0, true},
    {"plus sign refused", "12|", u'+', 2, "12|", 0, true},
    {"digit inserted at the caret", "1|2", u'5', 2, "15|2", u'5', false},
    {"digit replaces the selection", "1[23]4", u'5', 2, "15|4", u'5', false},
    {"Backspace deletes", "12|", kBackspaceKey, 2, "1|", kBackspaceKey, false},
    {"Backspace deletes the selection", "1[23]4", kBackspaceKey, 2, "1|4", kBackspaceKey, false},
    {"Backspace at the start", "|12", kBackspaceKey, 2, "|12", kBackspaceKey, false},
    {"cut", "1[2]3", kCutKey, 2, "1|3", kCutKey, false},
    {"copy", "1[2]3", kCopyKey, 2, "1[2]3", kCopyKey, false},
    {"paste", "12|", kPasteKey, 2, "127|", kPasteKey, false},
    // nothing in front of the minus sign
    {"digit refused before the minus", "|-12", u'5', 2, "|-12", 0, true},
    {"separator refused before the minus", "|-12", u',', 2, "|-12", 0, true},
    {"Backspace refused before the minus", "|-12", kBackspaceKey, 2, "|-12", 0, true},
    {"paste refused before the minus", "|-12", kPasteKey, 2, "|-12", 0, true},
    {"digit behind the minus", "-|12", u'5', 2, "-5|12", u'5', false},
    {"digit replaces a selected minus", "[-]12", u'5', 2, "5|12", u'5', false},
    // the sign toggle
    {"minus on zero does nothing", "0|", u'-', 2, "0|", 0, false},
    {"minus on zero with decimals", "0,0|0", u'-', 2, "0,0|0", 0, false},
    {"minus on a lone minus does nothing", "-|", u'-', 2, "-|", 0, false},
    {"minus in front, caret at the end", "12,5|", u'-', 2, "-12,5|", 0, false},
    {"minus in front, caret beside the same digit", "1|2", u'-', 2, "-1|2", 0, false},
    {"minus with the caret at the start", "|12", u'-', 2, "-|12", 0, false},
    {"minus again removes it", "-1|2", u'-', 2, "1|2", 0, false},
    {"minus removed from in front of it", "|-12", u'-', 2, "|12", 0, false},
    {"minus on a partial selection", "1[2]3", u'-', 2, "-1|23", 0, false},
    {"minus starts an empty text", "|", u'-', 2, "-|", u'-', false},
    {"minus replaces the whole selection", "[12,5]", u'-', 2, "-|", u'-', false},
    // the decimal step
    {"second separator moves the caret behind the first", "12,5|", u',', 2, "12,|5", 0, false},
    {"second separator from in front of the first", "1|2,5", u'.', 2, "12,|5", 0, false},
    {"English: second point moves the caret", "12.5|", u',', 2, "12.|5", 0, false, true},
    {"separator at the end", "12345|", u',', 2, "12345,|", u',', false},
    {"separator cuts to the decimals", "1|2345", u',', 2, "1,|23", u',', false},
    {"separator cuts with three decimals", "|12345", u',', 3, ",|123", u',', false},
    {"separator with exactly the decimals behind", "12|34", u',', 2, "12,|34", u',', false},
    {"separator cuts a partial selection away", "1[23]45", u',', 2, "1,|23", u',', false},
    {"separator replaces a partial selection", "12[3]", u',', 2, "12,|", u',', false},
    {"separator replaces the whole text", "[12,5]", u',', 2, ",|", u',', false},
    {"separator starts an empty text", "|", u',', 2, ",|", u',', false},
    // the decimal limit
    {"full decimals: digit at the end refused", "12,34|", u'5', 2, "12,34|", 0, true},
    {"full decimals: Backspace at the end deletes", "12,34|", kBackspaceKey, 2, "12,3|",
     kBackspaceKey, false},
    {"full decimals: paste at the end refused", "12,34|", kPasteKey, 2, "12,34|", 0, true},
    {"full decimals: copy at the end refused", "12,34|", kCopyKey, 2, "12,34|", 0, true},
    {"full decimals: digit inside shifts", "12,3|4", u'5', 2, "12,35|", u'5', false},
    {"full decimals: digit behind the separator shifts", "12,|34", u'5', 2, "12,5|3", u'5', false},
    {"full decimals: Backspace inside deletes only its digit", "12,3|4", kBackspaceKey, 2,
     "12,|4", kBackspaceKey, false},
    {"full decimals: paste inside inserts", "12,3|4", kPasteKey, 2, "12,37|4", kPasteKey, false},
    {"full decimals: cut inside with nothing selected", "12,3|4", kCutKey, 2, "12,3|4", kCutKey,
     false},
    {"full decimals: selection replaced", "12,[3]4", u'5', 2, "12,5|4", u'5', false},
    {"full decimals: digit in front of the separator", "12|,34", u'5', 2, "125|,34", u'5', false},
    {"decimals not full", "12,3|", u'4', 2, "12,34|", u'4', false},
    {"three decimals full", "1,234|", u'5', 3, "1,234|", 0, true},
    {"three decimals not full", "1,23|", u'4', 3, "1,234|", u'4', false},
    {"negative, full decimals", "-12,34|", u'5', 2, "-12,34|", 0, true},
    {"no decimals, pasted separator: at the end", "1,5|", u'7', 0, "1,5|", 0, true},
    {"no decimals, pasted separator: inside", "1,|5", u'7', 0, "1,7|", u'7', false},
    {"English: full decimals", "12.34|", u'5', 2, "12.34|", 0, true, true},
    {"English: digit inside shifts", "12.|34", u'5', 2, "12.5|3", u'5', false, true},
};
// clang-format on

// "1[23]4" or "12|3" as a box.
inline EditBoxState parse_edit_box(std::string_view marked) {
  EditBoxState box;
  bool caret = false, open = false, closed = false;
  for (const char c : marked) {
    if (c == '|') {
      caret = true;
      box.selection_start = static_cast<int>(box.text.size());
    } else if (c == '[') {
      open = true;
      box.selection_start = static_cast<int>(box.text.size());
    } else if (c == ']') {
      closed = true;
      box.selection_length = static_cast<int>(box.text.size()) - box.selection_start;
    } else {
      box.text += static_cast<char16_t>(c);
    }
  }
  if (caret == (open && closed) || open != closed) {
    throw std::invalid_argument("a box needs one caret or one selection");
  }
  return box;
}

// The box written back the same way.
inline std::string mark_edit_box(const EditBoxState& box) {
  std::string out;
  const auto at = [&](int i) {
    if (box.selection_length == 0) {
      if (i == box.selection_start) out += '|';
    } else if (i == box.selection_start) {
      out += '[';
    } else if (i == box.selection_start + box.selection_length) {
      out += ']';
    }
  };
  for (int i = 0; i < static_cast<int>(box.text.size()); ++i) {
    at(i);
    out += static_cast<char>(box.text[static_cast<std::size_t>(i)]);
  }
  at(static_cast<int>(box.text.size()));
  return out;
}

}  // namespace calha::test
