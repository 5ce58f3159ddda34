// The faces of Debian's font packages: Liberation Sans (fonts-liberation2), metric-compatible
// with Arial, for Arial; DejaVu Sans (fonts-dejavu-core) for Verdana, which has no
// metric-compatible face in Debian: DejaVu Sans is the nearest packaged one, a wide sans-serif
// with a large x-height like it. Any other family prints as Liberation Sans. Characters a face
// lacks print with DejaVu Sans of the same style, which covers Greek, Cyrillic and many symbols,
// when it is installed.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/fonts/face_source.h"

namespace calha {

class DebianFaces : public FaceSource {
 public:
  // Folders searched in order for the face files.
  static std::vector<std::filesystem::path> folders();
  explicit DebianFaces(std::vector<std::filesystem::path> folders = DebianFaces::folders())
      : folders_(std::move(folders)) {}

  // The file name of the face a font prints with.
  static std::string face_file(const TextFont& font);

  const TrueTypeFont& own(const TextFont& font) override;
  const TrueTypeFont* fallback(const TextFont& font) override;

 private:
  // The face in the first folder that has its file, or null; a file found in none stays null.
  const TrueTypeFont* find(const std::string& file);

  std::vector<std::filesystem::path> folders_;
  std::map<std::string, std::unique_ptr<TrueTypeFont>> faces_;
};

}  // namespace calha
