// TNumEdit's behaviour with a fake window: the properties' side effects on the text, the focus
// rules and the range check, what the unfocused control paints and where.
#include "forms/num_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calha {
namespace {

using Log = std::vector<std::string>;

// Holds the text and records every other call in order.
struct FakeView : NumEditView {
  // Tests write text_ and focused_ directly to stage a state without logging it. Only calls made
  // by NumEdit go into the log, so each expected Log lists exactly the control's side effects in
  // order.
  std::string text_;
  bool focused_ = false;
  Log log;
  std::string text() const override { return text_; }
  void set_text(const std::string& text) override {
    text_ = text;
    log.push_back("text " + text);
  }
  bool focused() const override { return focused_; }
  void select_all() override { log.push_back("select all"); }
  void repaint() override { log.push_back("repaint"); }
  void recreate() override { log.push_back("recreate"); }
  void beep() override { log.push_back("beep"); }
  void take_focus() override { log.push_back("take focus"); }
};

// The expectations below assume the default FormatSettings uses a comma for decimals and a dot for
// thousands.
struct NumEditTest : ::testing::Test {
  const FormatSettings brazil;  // whatever the machine's regional settings are
  FakeView view;
  NumEdit edit{view, "NumEdit1", brazil};
};

// Building the control makes no call on the view at all. The empty text still reads as 0 and
// paints as "0,00".
TEST_F(NumEditTest, AFreshControlReadsZeroAndPaintsItWithTwoDecimalsRightAligned) {
  EXPECT_EQ(edit.Value(), 0);
  EXPECT_EQ(edit.Decimals(), 2);
  EXPECT_EQ(edit.Alignment(), TAlignment::taRightJustify);
  EXPECT_TRUE(edit.ShowSeparator());
  EXPECT_EQ(edit.MinValue, 0);
  EXPECT_EQ(edit.MaxValue, 0);
  EXPECT_EQ(edit.PaintText(), "0,00");
  EXPECT_TRUE(view.log.empty());
}

// An unfocused control gets the text and then a repaint. A focused one also gets select all,
// placed between the two.
TEST_F(NumEditTest, ValueWritesTheEditingFormatAndSelectsItOnlyWhenFocused) {
  edit.SetValue(1234.5);
  EXPECT_EQ(view.text_, "1234,50");
  EXPECT_EQ(edit.Value(), 1234.5);
  EXPECT_EQ(view.log, (Log{"text 1234,50", "repaint"}));
  view.log.clear();
  view.focused_ = true;
  edit.SetValue(-3);
  EXPECT_EQ(view.log, (Log{"text -3,00", "select all", "repaint"}));
}

// The value is parsed from the text on every read. A currency prefix and thousands dots are
// tolerated, and text that is not a number, such as the control's own name, reads as 0.
TEST_F(NumEditTest, TheValueIsReadFromWhateverTheTextHolds) {
  view.text_ = "R$ 1.234,5";
  EXPECT_EQ(edit.Value(), 1234.5);
  view.text_ = "NumEdit1";
  EXPECT_EQ(edit.Value(), 0);
}

// Even an unchanged Decimals rewrites the text. With 0 decimals, 12,5 is written as 13.
TEST_F(NumEditTest, DecimalsAlwaysRewriteTheTextWithTheCurrentValue) {
  view.text_ = "12,5";
  edit.SetDecimals(2);
  EXPECT_EQ(view.log, (Log{"text 12,50", "repaint"}));
  view.log.clear();
  view.focused_ = true;
  edit.SetDecimals(0);
  EXPECT_EQ(edit.Decimals(), 0);
  EXPECT_EQ(view.log, (Log{"text 13", "select all", "repaint"}));
}

// Setting the alignment it already has does nothing. A new alignment recreates the window, and a
// focused control selects all afterwards.
TEST_F(NumEditTest, ADifferentAlignmentRecreatesTheWindow) {
  edit.SetAlignment(TAlignment::taRightJustify);
  EXPECT_TRUE(view.log.empty());
  edit.SetAlignment(TAlignment::taCenter);
  EXPECT_EQ(edit.Alignment(), TAlignment::taCenter);
  EXPECT_EQ(view.log, (Log{"recreate"}));
  view.log.clear();
  view.focused_ = true;
  edit.SetAlignment(TAlignment::taLeftJustify);
  EXPECT_EQ(view.log, (Log{"recreate", "select all"}));
}

// Setting the separator flag to the value it already has is silent, while a change repaints.
// Either way the paint rounds to two decimals (,891 becomes ,89) and leaves the text itself alone.
TEST_F(NumEditTest, ShowSeparatorChoosesWhatIsPainted) {
  view.text_ = "-1234567,891";
  edit.SetShowSeparator(true);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(edit.PaintText(), "-1.234.567,89");
  edit.SetShowSeparator(false);
  EXPECT_EQ(view.log, (Log{"repaint"}));
  EXPECT_EQ(edit.PaintText(), "-1234567,89");
  EXPECT_EQ(view.text_, "-1234567,891");  // painting never touches the text
}

// The text is normalised first, so the user's OnEnter handler already sees "12,50", and select all
// comes last.
TEST_F(NumEditTest, FocusGainedNormalisesTheTextThenEntersThenSelectsAll) {
  view.text_ = "12,5";
  edit.DoEnter([this] { view.log.push_back("OnEnter"); });
  EXPECT_EQ(view.log, (Log{"text 12,50", "OnEnter", "select all"}));
}

// Both bounds 0 means no check. Otherwise each bound is inclusive, so max 0 is a real bound when
// min is not 0, and min 1 with max 0 passes nothing. Empty text reads as 0, so it fails 1..10.
TEST_F(NumEditTest, TheRangeCheckWithBothBoundsIncluded) {
  struct Case {
    double min, max;
    const char* text;
    bool passes;
  };
  const Case cases[] = {
      {0, 0, "-5", true},     {0, 0, "1e9", true},     {1, 10, "1", true},  {1, 10, "10", true},
      {1, 10, "0,99", false}, {1, 10, "10,01", false}, {1, 10, "", false},  {1, 0, "0", false},
      {1, 0, "1", false},     {1, 0, "0,5", false},    {0, 5, "-1", false}, {0, 5, "0", true},
      {-5, 0, "-5", true},    {-5, 0, "0", true},      {-5, 0, "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " " + c.text);
    edit.MinValue = c.min;
    edit.MaxValue = c.max;
    view.text_ = c.text;
    EXPECT_EQ(edit.InRange(), c.passes);
  }
}

// In range, leaving repaints and then calls the user's OnExit.
TEST_F(NumEditTest, LeavingInRangeRepaintsAndExits) {
  edit.MinValue = 1;
  edit.MaxValue = 10;
  view.text_ = "10";
  edit.DoExit([this] { view.log.push_back("OnExit"); });
  EXPECT_EQ(view.log, (Log{"repaint", "OnExit"}));
}

// Out of range, leaving beeps, reselects and takes the focus back. The user's OnExit is never
// called.
TEST_F(NumEditTest, LeavingOutOfRangeBeepsKeepsTheFocusAndDoesNotExit) {
  edit.MinValue = 1;
  edit.MaxValue = 0;
  view.text_ = "1";
  edit.DoExit([this] { view.log.push_back("OnExit"); });
  EXPECT_EQ(view.log, (Log{"beep", "select all", "take focus"}));
}

// With the default min 0 and max 5, 6 fails. The handler replaces the beep, receives the control
// itself, and the focus is still taken back.
TEST_F(NumEditTest, LeavingOutOfRangeTellsOnOutOfRangeInsteadOfBeeping) {
  edit.MaxValue = 5;
  view.text_ = "6";
  edit.OnOutOfRange = [this](NumEdit& Sender) {
    EXPECT_EQ(&Sender, &edit);
    view.log.push_back("OnOutOfRange");
  };
  edit.DoExit([this] { view.log.push_back("OnExit"); });
  EXPECT_EQ(view.log, (Log{"OnOutOfRange", "select all", "take focus"}));
}

// The first click finds the control unfocused, so it selects all after the caret is placed. The
// second click finds it already focused and leaves the caret where it is.
TEST_F(NumEditTest, AClickSelectsAllOnlyWhenItBringsTheFocus) {
  const auto click = [this] {
    view.focused_ = true;
    view.log.push_back("caret placed");
  };
  edit.MouseDown(click);
  EXPECT_EQ(view.log, (Log{"caret placed", "select all"}));
  view.log.clear();
  edit.MouseDown(click);
  EXPECT_EQ(view.log, (Log{"caret placed"}));
}

// With 0 decimals, the decimal key beeps. A digit typed in front of the minus sign of -12 also
// beeps, while the same digit before 12 does not.
TEST_F(NumEditTest, KeysFollowTheControlsDecimalsAndTheValueInTheBox) {
  edit.SetDecimals(0);
  EXPECT_TRUE(edit.KeyPress(u'.', EditBoxState{u"12", 2, 0}).beep);
  EXPECT_TRUE(edit.KeyPress(u'5', EditBoxState{u"-12", 0, 0}).beep);
  EXPECT_FALSE(edit.KeyPress(u'5', EditBoxState{u"12", 0, 0}).beep);
}

// The cases fit these rules: left alignment uses the margin; right alignment uses right − width −
// margin − 1 (100 − 30 − 2 − 1 = 67); centre, with left 0, uses (right − width) / 2 truncated
// toward zero, so (20 − 31) / 2 = −5.5 gives −5.
TEST(NumEditPaint, HorizontalTextPosition) {
  struct Case {
    TAlignment alignment;
    int left, right, width, margin, x;
  };
  const Case cases[] = {
      {TAlignment::taLeftJustify, 0, 100, 30, 2, 2},
      {TAlignment::taLeftJustify, 1, 99, 30, 1, 1},
      {TAlignment::taRightJustify, 0, 100, 30, 2, 67},
      {TAlignment::taRightJustify, 1, 99, 30, 1, 67},
      {TAlignment::taCenter, 0, 100, 30, 2, 35},
      {TAlignment::taCenter, 0, 100, 31, 2, 34},
      {TAlignment::taCenter, 0, 20, 31, 2, -5},  // toward zero, not down
  };
  for (const auto& c : cases) {
    EXPECT_EQ(num_edit_text_x(c.alignment, c.left, c.right, c.width, c.margin), c.x);
  }
}

// In this locale the editing text uses '.', the painted text groups with ',', and a typed ',' is
// handed on as '.'.
TEST(NumEditEnglish, AnEnglishLocaleWritesAndReadsItsOwnSeparators) {
  FormatSettings en;
  en.decimal_separator = '.';
  en.thousand_separator = ',';
  FakeView view;
  NumEdit edit(view, "NumEdit1", en);
  edit.SetValue(1234.5);
  EXPECT_EQ(view.text_, "1234.50");
  EXPECT_EQ(edit.PaintText(), "1,234.50");
  EXPECT_EQ(edit.KeyPress(u',', EditBoxState{u"12", 2, 0}).key, u'.');
}

}  // namespace
}  // namespace calha
