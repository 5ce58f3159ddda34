// The faces the native devices print with, read from Debian's font packages: Arial's metrics
// from Liberation Sans, every Portuguese letter present, subsets that keep what they must, and
// font files that are not what they claim refused.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "report/fonts/font_catalog.h"
#include "report/fonts/font_subset.h"

namespace calha {
namespace {

const TextFont kArial{"Arial", 8, false, false};
const TextFont kArialBold{"Arial", 8, true, false};

TEST(FontCatalog, ArialPrintsWithArialsOwnWidths) {
  // Advance widths of Arial and Arial Bold in 2048ths of the em.
  struct Case {
    TextFont font;
    char32_t character;
    int advance;
  } cases[] = {{kArial, U' ', 569},      {kArial, U'a', 1139},     {kArial, U'W', 1933},
               {kArial, U'i', 455},      {kArial, U'm', 1706},     {kArialBold, U'i', 569},
               {kArialBold, U'm', 1821}, {kArialBold, U'R', 1479}, {kArialBold, U'0', 1139}};
  FontCatalog catalog;
  for (const Case& c : cases) {
    const TrueTypeFont& face = catalog.face(c.font);
    EXPECT_EQ(face.units_per_em(), 2048);
    EXPECT_EQ(face.advance(face.glyph(c.character)), c.advance)
        << static_cast<char>(c.character) << (c.font.bold ? " bold" : "");
  }
  const TrueTypeFont& face = catalog.face(kArial);
  EXPECT_EQ(face.ascender(), 1854);
  EXPECT_EQ(face.descender(), -434);
  // "Total" in 8-point bold: (1251 + 1251 + 682 + 1139 + 569) / 2048 em.
  EXPECT_NEAR(catalog.text_width(kArialBold, "Total"), 4892.0 / 2048 * 8 * 25.4 / 72, 1e-9);
  EXPECT_NEAR(catalog.metrics(kArial).line_height(), 2288.0 / 2048 * 8 * 25.4 / 72, 1e-9);
}

TEST(FontCatalog, EveryFaceHasThePortugueseLetters) {
  FontCatalog catalog;
  const std::string letters = "áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÇºª°";
  for (const char* family : {"Arial", "Verdana"}) {
    for (int style = 0; style < 4; ++style) {
      const TextFont font{family, 9, (style & 1) != 0, (style & 2) != 0};
      const TrueTypeFont& face = catalog.face(font);
      for (std::size_t i = 0; i < letters.size();) {
        const char32_t letter = next_code_point(letters, i);
        EXPECT_NE(face.glyph(letter), 0)
            << DebianFaces::face_file(font) << " U+" << std::hex << static_cast<unsigned>(letter);
      }
    }
  }
  EXPECT_EQ(DebianFaces::face_file({"Verdana", 9, false, false}), "DejaVuSans.ttf");
  EXPECT_EQ(DebianFaces::face_file({"Courier", 9, true, true}), "LiberationSans-BoldItalic.ttf");
}

// What each character prints as: its own face's glyph, the fallback's for what the own face lacks,
// the missing glyph standing for U+FFFD when no face has it, a space for a line break or a tab,
// nothing for another control character.
TEST(TextFaces, EachCharacterPrintsWithTheFirstFaceThatHasIt) {
  FontCatalog catalog;
  const TextFaces arial = catalog.faces(kArial);
  const TrueTypeFont& liberation = catalog.face(kArial);
  const TrueTypeFont& dejavu = catalog.face({"Verdana", 8, false, false});
  enum Face { kOwn, kFallback, kNone };
  struct Case {
    char32_t character;
    Face face;
    char32_t stands_for;
  } cases[] = {
      {U'a', kOwn, U'a'},      {U'ç', kOwn, U'ç'},       {U'✓', kFallback, U'✓'},
      {U'⇄', kFallback, U'⇄'}, {U'中', kOwn, U'\uFFFD'}, {U'\U0001F600', kFallback, U'\U0001F600'},
      {U'\t', kOwn, U' '},     {U'\n', kOwn, U' '},      {U'\r', kOwn, U' '},
      {U'\u0085', kOwn, U' '}, {U'\x01', kNone, 0},      {U'\x7F', kNone, 0},
      {U'\u009B', kNone, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    const GlyphChoice choice = arial.choose(c.character);
    EXPECT_EQ(choice.face, c.face == kOwn ? &liberation : c.face == kFallback ? &dejavu : nullptr);
    EXPECT_EQ(choice.character, c.stands_for);
    if (c.stands_for == U'\uFFFD') {
      EXPECT_EQ(choice.glyph, 0);
    }
  }
  // Verdana prints with DejaVu Sans already: no second face to fall back on.
  EXPECT_EQ(catalog.faces({"Verdana", 9, false, false}).choose(U'中').glyph, 0);
  const TextFaces bold = catalog.faces(kArialBold);
  EXPECT_EQ(bold.choose(U'✓').face, &catalog.face({"Verdana", 8, true, false}));

  // Texts are measured with the glyphs they print with.
  EXPECT_NEAR(catalog.text_width(kArial, "✓"),
              dejavu.advance(dejavu.glyph(U'✓')) * 8.0 / dejavu.units_per_em() * 25.4 / 72, 1e-9);
  EXPECT_EQ(catalog.text_width(kArial,
                               "a\x01"
                               "b\x7F"),
            catalog.text_width(kArial, "ab"));
  EXPECT_EQ(catalog.text_width(kArial, "a\tb"), catalog.text_width(kArial, "a b"));
}

TEST(TextFaces, WithoutTheFallbackFaceTheMissingGlyphStandsForUFFFD) {
  FontCatalog catalog({"/usr/share/fonts/truetype/liberation2"});
  const GlyphChoice choice = catalog.faces(kArial).choose(U'✓');
  EXPECT_EQ(choice.face, &catalog.face(kArial));
  EXPECT_EQ(choice.glyph, 0);
  EXPECT_EQ(choice.character, U'\uFFFD');
}

TEST(FontCatalog, AMissingFaceNamesThePackageThatBringsIt) {
  FontCatalog catalog({::testing::TempDir() + "no_fonts_here"});
  try {
    catalog.face(kArial);
    FAIL() << "no error";
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find("fonts-liberation2"), std::string::npos);
  }
}

TEST(FontSubset, KeepsUsedOutlinesTheirComponentsAndEveryMetric) {
  FontCatalog catalog;
  const TrueTypeFont& face = catalog.face(kArial);
  const std::uint16_t a_tilde = face.glyph(U'ã'), capital_r = face.glyph(U'R');
  std::vector<bool> used(face.glyph_count(), false);
  used[a_tilde] = used[capital_r] = true;

  const std::vector<std::uint8_t> bytes = subset_font(face, used);
  const TrueTypeFont subset{std::vector<std::uint8_t>(bytes)};
  ASSERT_EQ(subset.glyph_count(), face.glyph_count());
  EXPECT_LT(bytes.size(), face.bytes().size() / 4);
  for (std::uint16_t g = 0; g < face.glyph_count(); ++g) {
    ASSERT_EQ(subset.advance(g), face.advance(g));
  }
  const auto same = [&](std::uint16_t g) {
    const auto a = subset.glyph_data(g), b = face.glyph_data(g);
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  };
  EXPECT_TRUE(same(0));
  EXPECT_TRUE(same(capital_r));
  EXPECT_TRUE(same(a_tilde));
  // ã is built of a and the tilde: both outlines travel with it, and nothing else.
  const auto composite = face.glyph_data(a_tilde);
  ASSERT_LT(static_cast<std::int16_t>(composite[0] << 8 | composite[1]), 0);
  const std::uint16_t first_part = static_cast<std::uint16_t>(composite[12] << 8 | composite[13]);
  EXPECT_FALSE(subset.glyph_data(first_part).empty());
  EXPECT_TRUE(same(first_part));
  EXPECT_TRUE(subset.glyph_data(face.glyph(U'W')).empty());
  // The whole-file checksum comes out as the format wants it.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    sum += static_cast<std::uint32_t>(bytes[i]) << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 |
           bytes[i + 3];
  }
  EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(TrueTypeFont, RefusesBytesThatAreNoTrueTypeFont) {
  FontCatalog catalog;
  const auto real = catalog.face(kArial).bytes();
  const std::vector<std::uint8_t> whole(real.begin(), real.end());
  std::vector<std::uint8_t> open_type = whole;
  open_type[0] = 'O', open_type[1] = 'T', open_type[2] = 'T', open_type[3] = 'O';
  std::vector<std::uint8_t> table_past_end = whole;
  table_past_end[12 + 8] = 0x7F;  // the first table's offset far beyond the file
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {0, 1, 0, 0},
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + 100),
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2),
      open_type,
      table_past_end,
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_THROW(TrueTypeFont(std::vector<std::uint8_t>(cases[i])), FontError) << "case " << i;
  }
}

}  // namespace
}  // namespace calha
