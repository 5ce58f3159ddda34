// Each page painted on a cairo image surface of its own at the device's resolution and encoded to
// PNG in memory, so a page's bytes reach the caller whole or not at all; a surface that cannot be
// made (a page too large for memory at that resolution) fails with the page and the resolution.
#include "report/cairo/png_device.h"

#include <cairo.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace calha {
namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PngDevice::PngDevice(PageWriter write, const FontCatalog& fonts, double dpi)
    : write_(std::move(write)), dpi_(dpi), painter_(fonts) {}

void PngDevice::draw_page(const Page& page) {
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, CairoPainter::pixels(page.width(), dpi_),
                                 CairoPainter::pixels(page.height(), dpi_)),
      cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("Não há memória para desenhar a página " +
                             std::to_string(page.number()) + " a " +
                             std::to_string(static_cast<int>(dpi_)) + " dpi.");
  }
  {
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    painter_.paint(cr.get(), page, dpi_ / 25.4);
  }
  std::string png;
  const cairo_status_t status =
      cairo_surface_write_to_png_stream(surface.get(), append_bytes, &png);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("não foi possível desenhar a página " + std::to_string(page.number()) +
                             ": " + cairo_status_to_string(status));
  write_(page.number(), png);
}

}  // namespace calha
