// The numeric edit's key rules: every case of the shared table, with a simulated edit box taking
// the handed-on key as Windows' EDIT does (the GUI test checks the real one against the same
// table).
#include "forms/num_edit_key_press.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/num_edit_text.h"
#include "tests/support/num_edit_key_cases.h"

namespace calha {
namespace {

FormatSettings locale(bool english) {
  FormatSettings s;
  if (english) {
    s.decimal_separator = '.';
    s.thousand_separator = ',';
  }
  return s;
}

// What an edit box does with a character: the character replaces the selection, Backspace
// deletes the selection or the character before the caret, cut deletes the selection, paste puts
// the clipboard in its place, copy changes nothing.
EditBoxState edit_box_takes(EditBoxState box, char16_t key) {
  const auto replace = [&box](std::u16string_view with) {
    box.text.replace(static_cast<std::size_t>(box.selection_start),
                     static_cast<std::size_t>(box.selection_length), with);
    box.selection_start += static_cast<int>(with.size());
    box.selection_length = 0;
  };
  switch (key) {
    case 0:
    case kCopyKey:
      break;
    case kBackspaceKey:
      if (box.selection_length == 0 && box.selection_start > 0) {
        --box.selection_start;
        box.selection_length = 1;
      }
      replace(u"");
      break;
    case kCutKey:
      replace(u"");
      break;
    case kPasteKey:
      replace(test::kNumEditClipboard);
      break;
    default:
      replace(std::u16string(1, key));
  }
  return box;
}

TEST(NumEditKeyPress, EveryCaseOfTheTable) {
  for (const auto& c : test::kNumEditKeyCases) {
    SCOPED_TRACE(std::string(c.rule) + ": " + c.before);
    const FormatSettings settings = locale(c.english);
    const EditBoxState before = test::parse_edit_box(c.before);
    const double value = TextToValue(utf16_to_utf8(before.text), "NumEdit1", settings);
    const NumEditKeyOutcome out = num_edit_key_press(c.key, before, c.decimals, value, settings);
    EXPECT_EQ(out.key, c.handed);
    EXPECT_EQ(out.beep, c.beep);
    EXPECT_EQ(test::mark_edit_box(edit_box_takes(out.box, out.key)), c.after);
  }
}

TEST(NumEditKeyPress, ANullKeyIsLeftAlone) {
  const EditBoxState box = test::parse_edit_box("12,34|");
  const NumEditKeyOutcome out = num_edit_key_press(0, box, 2, 12.34, FormatSettings());
  EXPECT_EQ(out.key, 0);
  EXPECT_FALSE(out.beep);
  EXPECT_EQ(out.box, box);
}

TEST(NumEditKeyPress, TheSignFollowsTheValueNotTheText) {
  // A pasted "-0" reads as 0: the minus sign changes nothing, and digits may go in front of it.
  const EditBoxState box = test::parse_edit_box("|-0");
  EXPECT_EQ(num_edit_key_press(u'-', box, 2, 0, FormatSettings()).box, box);
  EXPECT_EQ(num_edit_key_press(u'5', box, 2, 0, FormatSettings()).key, u'5');
}

}  // namespace
}  // namespace calha
