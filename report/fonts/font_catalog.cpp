// Faces kept by family (letter case ignored) and style, so a report asks its source once for
// each; the fallback is asked for only when a text first needs it.
#include "report/fonts/font_catalog.h"

#include "core/text.h"

namespace calha {
namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;

double to_millimetres(const TrueTypeFont& face, const TextFont& font, double units) {
  return units * font.size / face.units_per_em() * kMillimetresPerPoint;
}

}  // namespace

FontCatalog::FontCatalog(std::vector<std::filesystem::path> folders)
    : FontCatalog(std::make_unique<DebianFaces>(std::move(folders))) {}

FontCatalog::FontCatalog(std::unique_ptr<FaceSource> source) : source_(std::move(source)) {}

FontCatalog::Known& FontCatalog::known(const TextFont& font) const {
  for (Known& k : known_)
    if (k.bold == font.bold && k.italic == font.italic && iequals_ascii(k.family, font.family))
      return k;
  const TrueTypeFont& own = source_->own(font);
  return known_.push_back({font.family, font.bold, font.italic, &own}), known_.back();
}

const TrueTypeFont& FontCatalog::face(const TextFont& font) const { return *known(font).own; }

// The lookup captures two pointers, which std::function keeps without allocating: the layout
// makes one for every text it measures.
TextFaces FontCatalog::faces(const TextFont& font) const {
  Known& k = known(font);
  return TextFaces(*k.own, [this, &k] {
    if (!k.fallback_asked) {
      k.fallback = source_->fallback({k.family, 0, k.bold, k.italic});
      k.fallback_asked = true;
    }
    return k.fallback;
  });
}

double FontCatalog::text_width(const TextFont& font, std::string_view utf8) const {
  const TextFaces text_faces = faces(font);
  return to_millimetres(text_faces.own(), font, static_cast<double>(text_faces.text_advance(utf8)));
}

FontMetrics FontCatalog::metrics(const TextFont& font) const {
  const TrueTypeFont& f = face(font);
  return {to_millimetres(f, font, f.ascender()), to_millimetres(f, font, -f.descender())};
}

}  // namespace calha
