// The PNG device as a module of its own, loaded only when pictures are asked for: cairo, pixman,
// FreeType's rasteriser and the X11 libraries cairo brings are then mapped by the runs that draw
// pictures and by no other. The program links this loader; the module links the device.
#pragma once

#include <filesystem>
#include <memory>

#include "report/cairo/png_device.h"

namespace calha {

// Asked for report.png, page n (1-based) is report-n.png beside it.
std::filesystem::path png_page_file(const std::filesystem::path& asked, int number);

// What the module exports under kMakePngDevice: a new PngDevice, the caller's to delete.
using MakePngDevice = Device* (*)(const PngDevice::PageWriter& write, const FontCatalog& fonts,
                                  double dpi);
inline constexpr const char* kMakePngDevice = "calha_make_png_device";

// A PngDevice made by the module at `module` (loaded at the first call and kept for the
// process's life: the libraries it brings keep state of their own). Throws std::runtime_error
// when the module cannot be loaded.
std::unique_ptr<Device> load_png_device(const std::filesystem::path& module,
                                        PngDevice::PageWriter write, const FontCatalog& fonts,
                                        double dpi);

}  // namespace calha
