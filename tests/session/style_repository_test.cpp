// The style repository: the stock's styles in their declared order with their colours and fonts,
// and the grid parts the two style sheets assign.
#include "session/style_repository.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace calha {
namespace {

// The 23 styles keep their declared order: cxStyle2 comes first, cxStyle23 is at index 21 and
// cxStyle1 is last at index 22.
TEST(StyleRepository, HoldsTheStylesInTheirDeclaredOrderWithTheirLooks) {
  const StyleRepository repository;
  ASSERT_EQ(repository.styles().size(), 23u);
  EXPECT_EQ(repository.styles().front().name, "cxStyle2");
  EXPECT_EQ(repository.styles()[21].name, "cxStyle23");
  EXPECT_EQ(repository.styles().back().name, "cxStyle1");

  // Fonts are compared as whole values, name, size and the bold flag, so "Tahoma" 13 plain and
  // bold are different.
  const FontStyle verdana{"Verdana", 11}, tahoma{"Tahoma", 13}, tahoma_bold{"Tahoma", 13, true};
  // An empty font means the style sets no font, and an empty text colour means it sets no text
  // colour; colours are compared as the stored numbers.
  const struct {
    const char* name;
    std::uint32_t background;
    std::optional<FontStyle> font;
    std::optional<std::uint32_t> text;
  } cases[] = {
      {"cxStyle2", 0xFFFFFF, verdana, 0x000000},
      {"cxStyle3", 0xF1F0ED, verdana, 0x000000},
      {"cxStyle6", 0x808080, verdana, 0xD4D0C8},
      {"cxStyle7", 0x3A6EA5, verdana, 0xFFFFFF},
      {"cxStyle8", 0xDEDEBC, verdana, std::nullopt},
      {"cxStyle11", 0xFFFFFF, verdana, 0x0A246A},
      {"cxStyle12", 0x0A246A, verdana, 0xFFFFFF},
      {"cxStyle13", 0xD4D0C8, tahoma, 0x000000},
      {"cxStyle15", 0xD4D0C8, std::nullopt, 0x000000},
      {"cxStyle16", 0xFFFFFF, std::nullopt, 0x000000},
      {"cxStyle18", 0x808080, tahoma, 0xD4D0C8},
      {"cxStyle19", 0x3A6EA5, tahoma_bold, 0xFFFFFF},
      {"cxStyle20", 0xD4D0C8, tahoma_bold, 0x000000},
      {"cxStyle22", 0xD4D0C8, tahoma_bold, 0x000000},
      {"cxStyle23", 0xFFFFFF, tahoma, 0x0A246A},
      {"cxStyle1", 0x0A246A, tahoma, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    const GridStyle& style = repository.style(c.name);
    EXPECT_EQ(style.background, c.background) << c.name;
    EXPECT_EQ(style.font, c.font) << c.name;
    EXPECT_EQ(style.text_color, c.text) << c.name;
  }
  // An unknown name throws out_of_range instead of returning a fallback style.
  EXPECT_THROW(repository.style("cxStyle24"), std::out_of_range);
}

TEST(StyleRepository, TheTwoStyleSheetsAssignTheGridParts) {
  const StyleRepository repository;
  // Both sheets share the caption and the same eleven part assignments, checked by the name of the
  // style each part points to.
  for (const StyleSheet* sheet : {&repository.Default, &repository.Default2}) {
    EXPECT_EQ(sheet->caption, "Windows Standard");
    const std::pair<const GridStyle*, const char*> parts[] = {
        {&sheet->content, "cxStyle2"},     {&sheet->content_even, "cxStyle3"},
        {&sheet->content_odd, "cxStyle4"}, {&sheet->inactive_selection, "cxStyle9"},
        {&sheet->selection, "cxStyle12"},  {&sheet->footer, "cxStyle5"},
        {&sheet->group, "cxStyle6"},       {&sheet->group_by_box, "cxStyle7"},
        {&sheet->header, "cxStyle8"},      {&sheet->indicator, "cxStyle10"},
        {&sheet->preview, "cxStyle11"},
    };
    for (const auto& [style, name] : parts) EXPECT_EQ(style->name, name) << sheet->name;
  }
  EXPECT_EQ(repository.Default.name, "Default");
  // Only Default2 assigns a band header, cxStyle13; Default leaves it empty.
  EXPECT_FALSE(repository.Default.band_header.has_value());
  EXPECT_EQ(repository.Default2.name, "Default2");
  ASSERT_TRUE(repository.Default2.band_header.has_value());
  EXPECT_EQ(repository.Default2.band_header->name, "cxStyle13");
}

}  // namespace
}  // namespace calha
