// A picture stretched into its box with its aspect ratio kept and centred both ways. Without a
// picture it prints nothing.
#pragma once

#include <memory>

#include "core/image.h"
#include "report/element.h"

namespace calha {

class ImageElement : public Element {
 public:
  ImageElement(std::string name, Bounds bounds) : Element(std::move(name), bounds) {}

  std::shared_ptr<const Image> picture;

  void print(PrintContext& context) const override;
};

}  // namespace calha
