#include "report/cairo/png_device.h"

#include <cairo.h>

#include <memory>
#include <stdexcept>

namespace calha {

PngDevice::PngDevice(std::filesystem::path file, const FontCatalog& fonts, double dpi)
    : file_(std::move(file)), dpi_(dpi), painter_(fonts) {}

std::filesystem::path PngDevice::page_file(int number) const {
  std::filesystem::path page = file_;
  page.replace_filename(file_.stem().string() + "-" + std::to_string(number) +
                        file_.extension().string());
  return page;
}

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
  const std::filesystem::path target = page_file(page.number());
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), target.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("não foi possível gravar " + target.string() + ": " +
                             cairo_status_to_string(status));
  }
}

}  // namespace calha
