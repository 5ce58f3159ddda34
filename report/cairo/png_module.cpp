// Loads the PNG device's module by its path, once: the module is never unloaded, because cairo and
// FreeType keep caches and a library handle in their own memory, which would be lost, not freed.
// The pictures' file names are here, with the loader, so a program names them without the module.
#include "report/cairo/png_module.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace calha {

std::filesystem::path png_page_file(const std::filesystem::path& asked, int number) {
  std::filesystem::path page = asked;
  page.replace_filename(asked.stem().string() + "-" + std::to_string(number) +
                        asked.extension().string());
  return page;
}

std::unique_ptr<Device> load_png_device(const std::filesystem::path& module,
                                        PngDevice::PageWriter write, const FontCatalog& fonts,
                                        double dpi) {
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* make = handle ? dlsym(handle, kMakePngDevice) : nullptr;
  if (!make) {
    const char* reason = dlerror();
    throw std::runtime_error("não foi possível carregar o módulo das imagens PNG " +
                             module.string() + ": " + (reason ? reason : "sem motivo"));
  }
  return std::unique_ptr<Device>(reinterpret_cast<MakePngDevice>(make)(write, fonts, dpi));
}

}  // namespace calha
