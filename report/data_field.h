// A field of the current record, printed in its display format. It reads the pipeline of the
// report its band belongs to, or a value of its own where there is no record; a field the pipeline
// lacks is a fault of the layout and is reported when the report starts (or the sub-report starts
// printing).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/value.h"
#include "report/display_format.h"
#include "report/text_element.h"

namespace calha {

class DataField : public TextElement {
 public:
  DataField(std::string name, std::string field, Bounds bounds, TextFont font,
            Alignment alignment = Alignment::Left, DisplayFormat format = DisplayFormat::General)
      : TextElement(std::move(name), bounds, std::move(font), alignment),
        field(std::move(field)),
        format(format) {}

  std::string field;
  DisplayFormat format;
  // What it prints, in its format, where there is no record (the page of a report without
  // records); nothing when unset.
  std::optional<Value> without_record;

  void bind(const DataPipeline& pipeline) override;
  void print(PrintContext& context) const override;

 private:
  std::size_t index_ = 0;
};

}  // namespace calha
