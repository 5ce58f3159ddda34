// The Enter key of the base form's key preview on a fake window whose active control is an edit
// or a grid: Enter moves to the next control, or to the next grid column, and other keys pass.
#include "forms/form_key_press.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

// A window whose active control is an edit (no columns) or a grid with some visible columns.
struct FakeWindow : KeyPreviewWindow {
  int columns = 0;  // 0: the active control is no grid
  int selected = 0;
  int moves_to_next = 0;

  bool active_control_is_grid() const override { return columns > 0; }
  int grid_column_count() const override { return columns; }
  int grid_selected_column() const override { return selected; }
  void select_grid_column(int column) override { selected = column; }
  void select_next_control() override { ++moves_to_next; }
};

TEST(FormKeyPress, EnterOutsideAGridMovesToTheNextControlAndTypesNothing) {
  FakeWindow window;
  char16_t key = kEnter;
  FormKeyPress(window, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(window.moves_to_next, 1);
}

TEST(FormKeyPress, EnterInAGridMovesTheSelectedColumnAndTheGridStillGetsIt) {
  const struct {
    int columns, selected, expected;
  } cases[] = {{3, 0, 1}, {3, 1, 2}, {3, 2, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    FakeWindow window;
    window.columns = c.columns;
    window.selected = c.selected;
    char16_t key = kEnter;
    FormKeyPress(window, key);
    EXPECT_EQ(window.selected, c.expected) << c.columns << " columns, from " << c.selected;
    EXPECT_EQ(key, kEnter);
    EXPECT_EQ(window.moves_to_next, 0);
  }
}

TEST(FormKeyPress, OtherKeysPassUnchanged) {
  for (char16_t typed : {u'a', u'\t', u'\x1b', u'\n', u'0', u'ç'}) {
    FakeWindow window;
    window.columns = typed == u'a' ? 2 : 0;
    char16_t key = typed;
    FormKeyPress(window, key);
    EXPECT_EQ(key, typed);
    EXPECT_EQ(window.moves_to_next, 0);
    EXPECT_EQ(window.selected, 0);
  }
}

}  // namespace
}  // namespace calha
