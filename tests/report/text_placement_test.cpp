// Where a text goes in its box, the same for every device: paper (PDF, PNG) and screen or printer
// (GDI) hand in the run's width and the face's ascent and line height in millimetres.
#include "report/text_placement.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(TextPlacement, AlignedInItsBoxAndCutToItWhenWider) {
  const Box box{10, 20, 30, 4};  // left, top, width, height (mm)
  const struct {
    const char* what;
    Alignment alignment;
    double width;
    double line_height;
    double left;
    std::optional<Box> clip;
  } cases[] = {
      {"left", Alignment::Left, 12, 3.5, 10, std::nullopt},
      {"right", Alignment::Right, 12, 3.5, 28, std::nullopt},
      {"centred", Alignment::Centre, 12, 3.5, 19, std::nullopt},
      {"exactly the box's width", Alignment::Right, 30, 3.5, 10, std::nullopt},
      // Rounding of a measured width passes the box by less than a hundredth of a millimetre.
      {"a hair wider", Alignment::Left, 30.009, 3.5, 10, std::nullopt},
      {"cut, left", Alignment::Left, 31, 3.5, 10, Box{10, 20, 30, 4}},
      {"cut, right: its end shows", Alignment::Right, 31, 3.5, 9, Box{10, 20, 30, 4}},
      {"cut, centred", Alignment::Centre, 34, 3.5, 8, Box{10, 20, 30, 4}},
      {"cut in a box lower than its line", Alignment::Left, 31, 5, 10, Box{10, 20, 30, 5}},
  };
  for (const auto& c : cases) {
    TextItem item;
    item.box = box;
    item.alignment = c.alignment;
    const TextPlacement placed = place_text(item, c.width, 2.75, c.line_height);
    EXPECT_DOUBLE_EQ(placed.left, c.left) << c.what;
    EXPECT_DOUBLE_EQ(placed.baseline, 22.75) << c.what;
    ASSERT_EQ(placed.clip.has_value(), c.clip.has_value()) << c.what;
    if (!c.clip) continue;
    EXPECT_FLOAT_EQ(placed.clip->left, c.clip->left) << c.what;
    EXPECT_FLOAT_EQ(placed.clip->top, c.clip->top) << c.what;
    EXPECT_FLOAT_EQ(placed.clip->width, c.clip->width) << c.what;
    EXPECT_FLOAT_EQ(placed.clip->height, c.clip->height) << c.what;
  }
}

}  // namespace
}  // namespace calha
