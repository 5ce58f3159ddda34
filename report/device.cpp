// The two ways a report's pages reach a device: all of them in order with an optional progress
// call after each, each page let go once drawn (nobody shows them again, so a long report holds
// one page at a time), or a printer's page range, which stops quietly at the report's last page
// because the person may ask for more pages than the report has.
#include "report/device.h"

#include <algorithm>

#include "report/page_generator.h"

namespace calha {

std::size_t print_to_device(PageGenerator& pages, Device& device,
                            const std::function<void(std::size_t)>& progress) {
  std::size_t index = 0;
  while (const Page* page = pages.page(index)) {
    device.draw_page(*page);
    pages.release_pages_before(++index);
    if (progress) progress(index);
  }
  return index;
}

std::size_t print_page_range(PageGenerator& pages, Device& device, std::size_t first,
                             std::size_t last) {
  std::size_t drawn = 0;
  for (std::size_t number = std::max<std::size_t>(first, 1); number <= last; ++number) {
    const Page* page = pages.page(number - 1);
    if (!page) break;
    device.draw_page(*page);
    ++drawn;
  }
  return drawn;
}

}  // namespace calha
