// The faces of the fonts the screen and the printer draw with, for the PDF writer: each read back
// whole from the system (GetFontData) for the face GDI picks for the family and style, so the PDF
// prints with what the preview shows; where a family is missing that is the face the system puts
// in its place. Characters the face lacks print with Segoe UI Symbol or DejaVu Sans, whichever is
// installed under its own name.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "report/fonts/face_source.h"

namespace calha::win32 {

class GdiFaces : public FaceSource {
 public:
  GdiFaces();
  ~GdiFaces() override;
  GdiFaces(const GdiFaces&) = delete;
  GdiFaces& operator=(const GdiFaces&) = delete;

  const TrueTypeFont& own(const TextFont& font) override;
  const TrueTypeFont* fallback(const TextFont& font) override;

 private:
  // The face GDI picks, or null when it is none of TrueType outlines or, for `exact`, is not of
  // the family asked for.
  const TrueTypeFont* read(const std::string& family, const TextFont& style, bool exact);

  HDC dc_;
  std::map<std::string, std::unique_ptr<TrueTypeFont>> faces_;  // by PostScript name
};

}  // namespace calha::win32
