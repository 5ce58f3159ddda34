#include "report/device.h"

#include "report/page_generator.h"

namespace calha {

std::size_t print_to_device(PageGenerator& pages, Device& device,
                            const std::function<void(std::size_t)>& progress) {
  std::size_t index = 0;
  while (const Page* page = pages.page(index)) {
    device.draw_page(*page);
    ++index;
    if (progress) progress(index);
  }
  return index;
}

}  // namespace calha
