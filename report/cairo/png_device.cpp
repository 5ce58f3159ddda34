// Each page painted on a cairo image surface at the device's resolution and encoded to PNG in
// memory (png_encoder, set for flat colour), so a page's bytes reach the caller whole or not at
// all; a surface that cannot be made (a page too large for memory at that resolution) fails with
// the page and the resolution. Pages of one size share the surface: the paper painted first covers
// every pixel, and a fresh surface would cost its memory's zeroing and page faults every page.
#include "report/cairo/png_device.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "report/cairo/png_encoder.h"

namespace calha {
namespace {

// The whole pixels a page covers: a last row the paper covers only in part would be painted half
// white over the surface's black, a grey line under every page.
int whole_pixels(double mm, double dpi) {
  return static_cast<int>(std::floor(mm / 25.4 * dpi + 1e-6));
}

}  // namespace

void PngDevice::SurfaceRelease::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

PngDevice::PngDevice(PageWriter write, const FontCatalog& fonts, double dpi)
    : write_(std::move(write)), dpi_(dpi), painter_(fonts) {}

void PngDevice::draw_page(const Page& page) {
  const int width = whole_pixels(page.width(), dpi_), height = whole_pixels(page.height(), dpi_);
  if (!surface_ || cairo_image_surface_get_width(surface_.get()) != width ||
      cairo_image_surface_get_height(surface_.get()) != height) {
    surface_.reset();  // the last page's memory let go before the next is asked for
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  }
  cairo_surface_t* const surface = surface_.get();
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    surface_.reset();
    throw std::runtime_error("Não há memória para desenhar a página " +
                             std::to_string(page.number()) + " a " +
                             std::to_string(static_cast<int>(dpi_)) + " dpi.");
  }
  {
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface), cairo_destroy);
    painter_.paint(cr.get(), page, dpi_ / 25.4);
  }
  cairo_surface_flush(surface);
  if (const cairo_status_t status = cairo_surface_status(surface)) {
    surface_.reset();  // its error is kept: the next page needs a new one
    throw std::runtime_error("não foi possível desenhar a página " + std::to_string(page.number()) +
                             ": " + cairo_status_to_string(status));
  }
  write_(
      page.number(),
      encode_png(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                 cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)));
}

}  // namespace calha
