// Draws each page as a PNG picture and hands its bytes to the caller, who decides where they go:
// the pictures of one report are a set that takes its names together (report.png asked, page n
// named report-n.png), which a file opened per page could not promise.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "report/cairo/cairo_painter.h"
#include "report/device.h"

namespace calha {

class PngDevice : public Device {
 public:
  // Takes page n's picture whole; throws when it cannot be kept.
  using PageWriter = std::function<void(int number, std::string_view png)>;

  PngDevice(PageWriter write, const FontCatalog& fonts, double dpi = 150);

  void draw_page(const Page& page) override;

 private:
  PageWriter write_;
  double dpi_;
  CairoPainter painter_;
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const;
  };
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_;
};

}  // namespace calha
