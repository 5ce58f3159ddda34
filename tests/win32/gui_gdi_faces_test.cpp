// The faces the PDF writer embeds in the library: those GDI draws the screen with, read back from
// the system. Under Wine Arial is Liberation Sans, with Arial's own widths; a family the system
// lacks prints with the face put in its place; the fallback face is only one installed under its
// own name.
#include <gtest/gtest.h>

#include "report/fonts/font_catalog.h"
#include "win32/gdi_faces.h"

namespace calha::win32 {
namespace {

TEST(GdiFaces, TheFacesGdiDrawsWithReadBackWhole) {
  const FontCatalog catalog(std::make_unique<GdiFaces>());
  const TextFont arial{"Arial", 8, false, false}, arial_bold{"Arial", 8, true, false};
  const TrueTypeFont& regular = catalog.face(arial);
  const TrueTypeFont& bold = catalog.face(arial_bold);
  EXPECT_NE(&regular, &bold);
  // Advance widths of Arial and Arial Bold in 2048ths of the em.
  EXPECT_EQ(regular.units_per_em(), 2048);
  EXPECT_EQ(regular.advance(regular.glyph(U'W')), 1933);
  EXPECT_EQ(regular.advance(regular.glyph(U'i')), 455);
  EXPECT_EQ(bold.advance(bold.glyph(U'i')), 569);
  EXPECT_NE(regular.glyph(U'ç'), 0);
  EXPECT_EQ(&catalog.face({"arial", 9, false, false}), &regular) << "family letter case aside";
  EXPECT_EQ(&catalog.face({"Família Que Não Existe", 8, false, false}), &regular)
      << "a missing family prints with the face the system puts in its place, read once";

  const TextFaces faces = catalog.faces(arial);
  const GlyphChoice check = faces.choose(U'✓');
  ASSERT_NE(check.face, nullptr);
  EXPECT_NE(check.face, &regular) << "a character Arial lacks comes from the fallback face";
  EXPECT_NE(check.glyph, 0);
  EXPECT_EQ(faces.choose(U'a').face, &regular);
}

}  // namespace
}  // namespace calha::win32
