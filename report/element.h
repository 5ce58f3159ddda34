// What every element of a band has: a name, its place in the band (millimetres from the band's
// top-left corner), and whether it prints. Subclasses draw themselves onto the page through the
// PrintContext the page generator hands them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "report/display_list.h"
#include "report/text_measurer.h"

namespace calha {

class DataPipeline;

// Place and size in the band. A text element with width 0 is as wide as its text, and with
// height 0 as high as one line of its font.
struct Bounds {
  double left = 0, top = 0, width = 0, height = 0;
};

struct PrintContext {
  Page& page;
  const TextMeasurer& measurer;
  const DataPipeline* pipeline;  // the pipeline of the report the band belongs to, if any
  std::size_t record;            // valid when has_record
  bool has_record;
  DateTime printed_at;
  double x, y;           // the band's top-left corner on the page
  double band_height;    // as the band prints this time (a dynamic band may differ from its design)
  std::string& scratch;  // reused for formatting values
};

// When an element of a group header prints: every time; only when detail rows follow the header
// on its page (column headings: a page that carries only a group's totals or its sub-report needs
// none); or only on the pages a group runs on to, where its header prints again.
enum class HeaderPrint : std::uint8_t { Always, OverRows, WhenContinued };

class Element {
 public:
  Element(std::string name, Bounds bounds) : name(std::move(name)), bounds(bounds) {}
  virtual ~Element() = default;

  std::string name;
  Bounds bounds;
  bool visible = true;
  int tag = 0;  // free for the screen's event handlers, as the designer's Tag is
  HeaderPrint header_print = HeaderPrint::Always;  // read in group headers only

  // The lowest point the element reaches in its band, for the height of a dynamic band.
  virtual double bottom(const TextMeasurer&) const { return bounds.top + bounds.height; }
  // Interns the element's fonts into the run's table.
  virtual void prepare(FontTable&) {}
  // Looks up the element's fields in the pipeline its band prints from.
  virtual void bind(const DataPipeline&) {}
  virtual void print(PrintContext& context) const = 0;
};

}  // namespace calha
