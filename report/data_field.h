// A field of the current record, printed in its display format. It reads the pipeline of the
// report its band belongs to; a field the pipeline lacks is a fault of the layout and is reported
// when the report starts (or the sub-report starts printing).
#pragma once

#include <cstddef>
#include <string>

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

  void bind(const DataPipeline& pipeline) override;
  void print(PrintContext& context) const override;

 private:
  std::size_t index_ = 0;
};

}  // namespace calha
