#include "report/cairo/png_device.h"

#include <cairo.h>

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
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, CairoPainter::pixels(page.width(), dpi_),
                                 CairoPainter::pixels(page.height(), dpi_));
  cairo_t* cr = cairo_create(surface);
  painter_.paint(cr, page, dpi_ / 25.4);
  cairo_destroy(cr);
  const std::filesystem::path target = page_file(page.number());
  const cairo_status_t status = cairo_surface_write_to_png(surface, target.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("não foi possível gravar " + target.string() + ": " +
                             cairo_status_to_string(status));
  }
}

}  // namespace calha
