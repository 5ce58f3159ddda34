// Each face file is found in the folders the first time it is asked for and kept loaded; a
// missing face names the packages that provide it, since that is the fix.
#include "report/fonts/debian_faces.h"

#include "core/text.h"

namespace calha {
namespace {

const char* const kDejaVu[] = {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-Bold.ttf",
                               "DejaVuSans-BoldOblique.ttf"};

int style(const TextFont& font) { return (font.bold ? 2 : 0) + (font.italic ? 1 : 0); }

}  // namespace

std::vector<std::filesystem::path> DebianFaces::folders() {
  return {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
          "/usr/share/fonts/truetype/dejavu"};
}

std::string DebianFaces::face_file(const TextFont& font) {
  if (iequals_ascii(font.family, "Verdana")) return kDejaVu[style(font)];
  static const char* const kLiberation[] = {"LiberationSans-Regular.ttf",
                                            "LiberationSans-Italic.ttf", "LiberationSans-Bold.ttf",
                                            "LiberationSans-BoldItalic.ttf"};
  return kLiberation[style(font)];
}

const TrueTypeFont* DebianFaces::find(const std::string& file) {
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

const TrueTypeFont& DebianFaces::own(const TextFont& font) {
  const std::string file = face_file(font);
  if (const TrueTypeFont* found = find(file)) return *found;
  throw FontError("A fonte " + file + " não foi encontrada (pacotes fonts-liberation2 e " +
                  "fonts-dejavu-core).");
}

const TrueTypeFont* DebianFaces::fallback(const TextFont& font) {
  return find(kDejaVu[style(font)]);
}

}  // namespace calha
