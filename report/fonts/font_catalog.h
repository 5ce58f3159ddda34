// The faces the native devices draw and measure with, from Debian's font packages: Liberation Sans
// (fonts-liberation2), metric-compatible with Arial, for Arial; DejaVu Sans (fonts-dejavu-core) for
// Verdana, which has no metric-compatible face in Debian: DejaVu Sans is the nearest packaged one,
// a wide sans-serif with a large x-height like it. Any other family prints as Liberation Sans.
// Characters a face lacks print with DejaVu Sans of the same style, which covers Greek, Cyrillic
// and many symbols, when it is installed. Faces are read on first use and kept.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/fonts/text_faces.h"
#include "report/fonts/true_type_font.h"
#include "report/text_measurer.h"

namespace calha {

class FontCatalog : public TextMeasurer {
 public:
  // Folders searched in order for the face files.
  static std::vector<std::filesystem::path> debian_folders();
  explicit FontCatalog(std::vector<std::filesystem::path> folders = debian_folders());

  // The face a font prints with; throws FontError when its file is in none of the folders.
  const TrueTypeFont& face(const TextFont& font) const;
  // The file name of that face.
  static std::string face_file(const TextFont& font);
  // That face with its fallback for the characters it lacks (none when the fallback's file is
  // missing or is the face itself), read at the first character that needs it.
  TextFaces faces(const TextFont& font) const;

  double text_width(const TextFont& font, std::string_view utf8) const override;
  FontMetrics metrics(const TextFont& font) const override;

 private:
  // The face in the first folder that has its file, or null; a file found in none stays null.
  const TrueTypeFont* find(const std::string& file) const;

  std::vector<std::filesystem::path> folders_;
  mutable std::map<std::string, std::unique_ptr<TrueTypeFont>> faces_;
  // The faces by family and style once found: the layout measures every text it places, and
  // naming the file and looking it up in the map at each measure cost more than the measuring.
  mutable std::array<const TrueTypeFont*, 8> by_style_{};
};

}  // namespace calha
