// Finds each face file in Debian's font folders the first time it is asked for and keeps it loaded
// for the catalog's life, so one report reads a face once; a missing face names the packages
// that provide it, since that is the fix.
#include "report/fonts/font_catalog.h"

#include "core/text.h"

namespace calha {
namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;

double to_millimetres(const TrueTypeFont& face, const TextFont& font, double units) {
  return units * font.size / face.units_per_em() * kMillimetresPerPoint;
}

}  // namespace

std::vector<std::filesystem::path> FontCatalog::debian_folders() {
  return {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
          "/usr/share/fonts/truetype/dejavu"};
}

FontCatalog::FontCatalog(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

namespace {

const char* const kDejaVu[] = {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-Bold.ttf",
                               "DejaVuSans-BoldOblique.ttf"};

int style(const TextFont& font) { return (font.bold ? 2 : 0) + (font.italic ? 1 : 0); }

bool verdana(const TextFont& font) { return iequals_ascii(font.family, "Verdana"); }

}  // namespace

std::string FontCatalog::face_file(const TextFont& font) {
  if (verdana(font)) return kDejaVu[style(font)];
  static const char* const kLiberation[] = {"LiberationSans-Regular.ttf",
                                            "LiberationSans-Italic.ttf", "LiberationSans-Bold.ttf",
                                            "LiberationSans-BoldItalic.ttf"};
  return kLiberation[style(font)];
}

const TrueTypeFont* FontCatalog::find(const std::string& file) const {
  auto [found, first_time] = faces_.try_emplace(file);
  if (first_time) {
    for (const auto& folder : folders_) {
      if (std::filesystem::exists(folder / file)) {
        found->second = std::make_unique<TrueTypeFont>(TrueTypeFont::read_file(folder / file));
        break;
      }
    }
  }
  return found->second.get();
}

const TrueTypeFont& FontCatalog::face(const TextFont& font) const {
  const TrueTypeFont*& known = by_style_[(verdana(font) ? 4 : 0) + style(font)];
  if (known) return *known;
  const std::string file = face_file(font);
  if (const TrueTypeFont* found = find(file)) return *(known = found);
  throw FontError("A fonte " + file + " não foi encontrada (pacotes fonts-liberation2 e " +
                  "fonts-dejavu-core).");
}

TextFaces FontCatalog::faces(const TextFont& font) const {
  const char* fallback = kDejaVu[style(font)];
  return TextFaces(face(font), [this, fallback] { return find(fallback); });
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
