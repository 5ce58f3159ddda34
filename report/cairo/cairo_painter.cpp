// FreeType faces are made from the catalog's bytes, which live as long as the catalog; cairo may
// keep a face past our last use, so each face is released by cairo itself (user data) and the
// FreeType library stays for the process. A surface cairo could not make (past 32,767 pixels a
// side, or out of memory) is an error surface without pixels: its status is checked before use.
#include "report/cairo/cairo_painter.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>
#include <vector>

#include "report/fonts/run_placement.h"

namespace calha {
namespace {

// Converts typographic points to page millimetres: 10 pt becomes 10 × 25.4 / 72 ≈ 3.528 mm, the
// unit paint's scaling works in.
constexpr double kMillimetresPerPoint = 25.4 / 72;

// Created once, on first use, for the whole process. If initialisation throws, the static stays
// unset and the next call tries again.
FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType não iniciou");
    return made;
  }();
  return library;
}

// Only this key's address matters, as the identity under which each cairo face keeps its FreeType
// face.
const cairo_user_data_key_t kFaceKey{};

// Channels 0 to 255 become cairo's 0 to 1, e.g. 128 → 0.502.
void set_colour(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

}  // namespace

CairoPainter::CairoPainter(const FontCatalog& fonts) : fonts_(fonts) {}

CairoPainter::~CairoPainter() {
  for (auto& [face, cairo_face] : faces_) cairo_font_face_destroy(cairo_face);
  for (auto& [address, picture] : pictures_) cairo_surface_destroy(picture.surface);
}

// Rounds to the nearest pixel: 210 mm at 150 dpi is 210 / 25.4 × 150 ≈ 1240.16, so 1240.
int CairoPainter::pixels(double mm, double dpi) {
  return static_cast<int>(std::lround(mm / 25.4 * dpi));
}

cairo_font_face_t* CairoPainter::font_face(const TrueTypeFont& face) {
  // The reference makes a null entry on the first lookup of a font. If FreeType fails below, the
  // entry stays null and a later call tries again.
  cairo_font_face_t*& made = faces_[&face];
  if (made) return made;
  FT_Face ft_face = nullptr;
  const auto bytes = face.bytes();
  if (FT_New_Memory_Face(freetype(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                         &ft_face) != 0) {
    throw std::runtime_error("FreeType não leu a fonte " + face.postscript_name());
  }
  made = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
  // The destroy callback frees the FreeType face only when cairo drops its last reference, which
  // may come after the destructor's own destroy.
  cairo_font_face_set_user_data(made, &kFaceKey, ft_face,
                                [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
  return made;
}

cairo_surface_t* CairoPainter::picture(const std::shared_ptr<const Image>& shared) {
  // Keyed by the image's address; keeping the shared pointer in the entry stops that address being
  // reused by another image.
  Picture& entry = pictures_[shared.get()];
  if (entry.surface) return entry.surface;
  entry.image = shared;
  const Image& image = *shared;
  cairo_surface_t* made =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(made);
    // The half-made entry is removed so no null surface stays cached.
    pictures_.erase(shared.get());
    throw std::runtime_error("Uma figura de " + std::to_string(image.width) + " × " +
                             std::to_string(image.height) +
                             " pixels é grande demais para ser desenhada.");
  }
  entry.surface = made;
  // Flush before writing pixels directly and mark dirty after, so cairo sees the new data.
  cairo_surface_flush(made);
  unsigned char* data = cairo_image_surface_get_data(made);
  const int stride = cairo_image_surface_get_stride(made);
  for (int y = 0; y < image.height; ++y) {
    // Rows are addressed by cairo's stride, which may be wider than width × 4 bytes.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.pixel(x, y);
      const std::uint32_t alpha = pixel >> 24;
      const auto premultiply = [&](int shift) {
        return ((pixel >> shift & 0xFF) * alpha / 255) << shift;
      };
      // Cairo's ARGB32 stores premultiplied colour. For example, 0x80FF0000 has alpha 128, and red
      // becomes 255 × 128 / 255 = 128, giving 0x80800000.
      row[x] = alpha << 24 | premultiply(16) | premultiply(8) | premultiply(0);
    }
  }
  cairo_surface_mark_dirty(made);
  return made;
}

void CairoPainter::text(cairo_t* cr, const Page& page, const TextItem& item) {
  const TextFont& wanted = page.font(item.font);
  const TextFaces faces = fonts_.faces(wanted);
  faces.shape(page.text(item), shaped_);
  // place_run gives the run's left edge, baseline, horizontal scale and an optional clip box, all
  // from the shaped total advance.
  const RunPlacement placed = place_run(faces.own(), wanted.size, item, shaped_.advance);
  cairo_save(cr);
  if (placed.clip) {
    cairo_rectangle(cr, placed.clip->left, placed.clip->top, placed.clip->width,
                    placed.clip->height);
    cairo_clip(cr);
  }
  set_colour(cr, kBlack);
  const double size = wanted.size * kMillimetresPerPoint;
  std::vector<cairo_glyph_t> glyphs;
  for (const ShapedText::Run& run : shaped_.runs) {
    // Font units become millimetres: at 10 pt (3.528 mm) with 2048 units per em, an advance of
    // 1024 is 1.764 mm.
    const double scale = size / run.face->units_per_em();
    // Each run starts at its shaped offset stretched by the placement's scale; the glyphs within
    // it then step by the catalog's own advances.
    double x = placed.left + run.offset * placed.scale;
    glyphs.clear();
    for (std::size_t g = run.first; g < run.first + run.count; ++g) {
      glyphs.push_back({shaped_.glyphs[g], x, placed.baseline});
      x += run.face->advance(shaped_.glyphs[g]) * scale;
    }
    cairo_set_font_face(cr, font_face(*run.face));
    cairo_set_font_size(cr, size);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }
  cairo_restore(cr);
}

void CairoPainter::paint(cairo_t* cr, const Page& page, double pixels_per_mm) {
  cairo_save(cr);
  cairo_scale(cr, pixels_per_mm, pixels_per_mm);
  cairo_rectangle(cr, 0, 0, page.width(), page.height());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  // With metric hinting off, cairo does not round advances to whole pixels, so glyphs stay where
  // the catalog's advances put them at any zoom.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const DisplayItem& item : page.items()) {
    if (const auto* run = std::get_if<TextItem>(&item)) {
      text(cr, page, *run);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      // Line weights are in points and are converted to the millimetre space set by the scale
      // above.
      cairo_set_line_width(cr, line->weight * kMillimetresPerPoint);
      cairo_move_to(cr, line->x1, line->y1);
      cairo_line_to(cr, line->x2, line->y2);
      set_colour(cr, kBlack);
      cairo_stroke(cr);
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
      cairo_rectangle(cr, rect->box.left, rect->box.top, rect->box.width, rect->box.height);
      if (rect->fill) {
        set_colour(cr, *rect->fill);
        // The path is preserved so the same rectangle can then be stroked.
        cairo_fill_preserve(cr);
      }
      if (rect->pen_weight > 0) {
        cairo_set_line_width(cr, rect->pen_weight * kMillimetresPerPoint);
        set_colour(cr, kBlack);
        cairo_stroke(cr);
      }
      // Clears the path when there was a fill but no stroke, since fill_preserve leaves it in
      // place.
      cairo_new_path(cr);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
      const auto& shared = page.images()[image->image];
      const Image& source = *shared;
      cairo_save(cr);
      cairo_translate(cr, image->box.left, image->box.top);
      // Maps the image's pixel grid onto its box: 400 pixels into 50 mm gives 0.125 mm a pixel.
      cairo_scale(cr, image->box.width / source.width, image->box.height / source.height);
      cairo_set_source_surface(cr, picture(shared), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // sharp edges
      cairo_rectangle(cr, 0, 0, source.width, source.height);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace calha
