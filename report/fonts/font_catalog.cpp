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

std::string FontCatalog::face_file(const TextFont& font) {
  if (iequals_ascii(font.family, "Verdana")) {
    static const char* const kDejaVu[] = {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf",
                                          "DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf"};
    return kDejaVu[(font.bold ? 2 : 0) + (font.italic ? 1 : 0)];
  }
  static const char* const kLiberation[] = {"LiberationSans-Regular.ttf",
                                            "LiberationSans-Italic.ttf", "LiberationSans-Bold.ttf",
                                            "LiberationSans-BoldItalic.ttf"};
  return kLiberation[(font.bold ? 2 : 0) + (font.italic ? 1 : 0)];
}

const TrueTypeFont& FontCatalog::face(const TextFont& font) const {
  const std::string file = face_file(font);
  auto& face = faces_[file];
  if (!face) {
    for (const auto& folder : folders_) {
      if (std::filesystem::exists(folder / file)) {
        face = std::make_unique<TrueTypeFont>(TrueTypeFont::read_file(folder / file));
        return *face;
      }
    }
    faces_.erase(file);
    throw FontError("A fonte " + file + " não foi encontrada (pacotes fonts-liberation2 e " +
                    "fonts-dejavu-core).");
  }
  return *face;
}

double FontCatalog::text_width(const TextFont& font, std::string_view utf8) const {
  const TrueTypeFont& f = face(font);
  return to_millimetres(f, font, static_cast<double>(f.text_advance(utf8)));
}

FontMetrics FontCatalog::metrics(const TextFont& font) const {
  const TrueTypeFont& f = face(font);
  return {to_millimetres(f, font, f.ascender()), to_millimetres(f, font, -f.descender())};
}

}  // namespace calha
