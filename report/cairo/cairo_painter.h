// Draws a page onto a cairo surface at a given resolution: the PNG device's work, and what a
// native preview needs to show one page at a zoom. Texts use the catalog's faces through FreeType
// and are placed glyph by glyph with the catalog's advances, as the PDF device places them.
#pragma once

#include <map>
#include <memory>

#include "core/image.h"
#include "report/display_list.h"
#include "report/fonts/font_catalog.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace calha {

class CairoPainter {
 public:
  explicit CairoPainter(const FontCatalog& fonts);
  ~CairoPainter();
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  // Paints the page on white with its top-left corner at the context's origin.
  void paint(cairo_t* cr, const Page& page, double pixels_per_mm);
  // A length on the page in pixels at `dpi` dots per inch.
  static int pixels(double mm, double dpi);

 private:
  void text(cairo_t* cr, const Page& page, const TextItem& item);
  cairo_font_face_t* font_face(const TrueTypeFont& face);
  cairo_surface_t* picture(const std::shared_ptr<const Image>& image);

  const FontCatalog& fonts_;
  std::map<const TrueTypeFont*, cairo_font_face_t*> faces_;
  struct Picture {
    std::shared_ptr<const Image> image;  // kept, so its address names no other picture
    cairo_surface_t* surface = nullptr;
  };
  std::map<const Image*, Picture> pictures_;
  ShapedText shaped_;
};

}  // namespace calha
