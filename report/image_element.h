// A picture stretched into its box with its aspect ratio kept and centred both ways. Without a
// picture it prints nothing. A picture is best read no larger than the box needs at the finest
// resolution it prints at (pixels_needed): more pixels only cost memory and time.
#pragma once

#include <memory>

#include "core/image.h"
#include "report/element.h"

namespace calha {

class ImageElement : public Element {
 public:
  ImageElement(std::string name, Bounds bounds) : Element(std::move(name), bounds) {}

  std::shared_ptr<const Image> picture;

  // The pixels across and down the box holds at `dpi` dots per inch, rounded up.
  PixelSize pixels_needed(double dpi) const;

  void print(PrintContext& context) const override;
};

}  // namespace calha
