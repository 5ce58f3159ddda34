// Where laid-out pages go: the PDF and PNG writers natively, the GDI screen and printer devices on
// Windows. A device takes pages in order, each once, and draws every item of the display list
// with its own fonts and its own metrics.
#pragma once

#include <cstddef>
#include <functional>

#include "report/display_list.h"

namespace calha {

class PageGenerator;

class Device {
 public:
  virtual ~Device() = default;
  virtual void draw_page(const Page& page) = 0;
};

// Lays out and draws every page in order, calling `progress` with the number of pages drawn after
// each one, and lets each page go once drawn: for a generator no preview shows. Answers the page
// count.
std::size_t print_to_device(PageGenerator& pages, Device& device,
                            const std::function<void(std::size_t)>& progress = {});
// Lays out and draws pages `first` to `last` (1-based, both included) and no further, for a page
// range a person chose; a range past the report's end stops at its last page. Answers the number
// of pages drawn.
std::size_t print_page_range(PageGenerator& pages, Device& device, std::size_t first,
                             std::size_t last);

}  // namespace calha
