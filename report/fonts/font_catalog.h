// The faces the devices that draw with TrueType fonts of their own (the PDF writer, cairo) print
// and measure with, from a face source: Debian's font packages natively (fonts/debian_faces.h),
// the system's fonts on Windows. A font's faces are asked of the source once per family and style
// and kept for the catalog's life.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "report/fonts/debian_faces.h"
#include "report/fonts/face_source.h"
#include "report/fonts/text_faces.h"
#include "report/fonts/true_type_font.h"
#include "report/text_measurer.h"

namespace calha {

class FontCatalog : public TextMeasurer {
 public:
  // The faces of Debian's font packages, searched for in these folders.
  explicit FontCatalog(std::vector<std::filesystem::path> folders = DebianFaces::folders());
  explicit FontCatalog(std::unique_ptr<FaceSource> source);

  // The face a font prints with; throws FontError when it is not installed.
  const TrueTypeFont& face(const TextFont& font) const;
  // That face with its fallback for the characters it lacks (none when the fallback is not
  // installed or is the face itself), asked for at the first character that needs it.
  TextFaces faces(const TextFont& font) const;

  double text_width(const TextFont& font, std::string_view utf8) const override;
  FontMetrics metrics(const TextFont& font) const override;

 private:
  // The faces of one family and style. The layout measures every text it places: finding them
  // here is the cost of each measure before the measuring.
  struct Known {
    std::string family;
    bool bold, italic;
    const TrueTypeFont* own;
    const TrueTypeFont* fallback = nullptr;
    bool fallback_asked = false;
  };
  Known& known(const TextFont& font) const;

  std::unique_ptr<FaceSource> source_;
  mutable std::deque<Known> known_;  // stays where it is: the faces' fallback lookups point in
};

}  // namespace calha
