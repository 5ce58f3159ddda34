// Values the report itself knows: the date and time the run started ("dd/mm/yyyy hh:mm", the
// same on every page) and the page number.
#pragma once

#include "report/text_element.h"

namespace calha {

class SystemVariable : public TextElement {
 public:
  enum class Kind { PrintDateTime, PageNumber };

  SystemVariable(std::string name, Kind kind, Bounds bounds, TextFont font,
                 Alignment alignment = Alignment::Left)
      : TextElement(std::move(name), bounds, std::move(font), alignment), kind(kind) {}

  Kind kind;

  void print(PrintContext& context) const override;
};

}  // namespace calha
