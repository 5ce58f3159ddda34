// The entry point of libcalha_png.so, the PNG device as a module that `calha report` loads only
// for pictures: everything else of the module (the device, the painter, cairo and the libraries
// it brings) stays inside it.
#include <type_traits>

#include "report/cairo/png_module.h"

extern "C" __attribute__((visibility("default"))) calha::Device* calha_make_png_device(
    const calha::PngDevice::PageWriter& write, const calha::FontCatalog& fonts, double dpi) {
  static_assert(std::is_same_v<decltype(&calha_make_png_device), calha::MakePngDevice>);
  return new calha::PngDevice(write, fonts, dpi);
}
