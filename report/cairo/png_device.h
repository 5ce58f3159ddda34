// Writes each page as a PNG picture: asked for report.png, page n goes to report-n.png beside it.
#pragma once

#include <filesystem>
#include <vector>

#include "report/cairo/cairo_painter.h"
#include "report/device.h"

namespace calha {

class PngDevice : public Device {
 public:
  PngDevice(std::filesystem::path file, const FontCatalog& fonts, double dpi = 150);

  // The file page n (1-based) goes to.
  std::filesystem::path page_file(int number) const;
  // Throws std::runtime_error when the file cannot be written.
  void draw_page(const Page& page) override;

 private:
  std::filesystem::path file_;
  double dpi_;
  CairoPainter painter_;
};

}  // namespace calha
