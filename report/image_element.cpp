// The picture's fit is computed at print time from the box and the picture's own size, so the
// same element prints whatever logo a run loads; the pixel size asked for rounds up, with a small
// tolerance so that an exact fit is not taken one pixel larger.
#include "report/image_element.h"

#include <algorithm>
#include <cmath>

namespace calha {

PixelSize ImageElement::pixels_needed(double dpi) const {
  const auto pixels = [dpi](double mm) {
    return std::max(1, static_cast<int>(std::ceil(mm / 25.4 * dpi - 1e-9)));
  };
  return {pixels(bounds.width), pixels(bounds.height)};
}

void ImageElement::print(PrintContext& context) const {
  if (!picture || picture->width <= 0 || picture->height <= 0) return;
  const double scale = std::min(bounds.width / picture->width, bounds.height / picture->height);
  const double width = picture->width * scale;
  const double height = picture->height * scale;
  const double left = context.x + bounds.left + (bounds.width - width) / 2;
  const double top = context.y + bounds.top + (bounds.height - height) / 2;
  context.page.add_image({static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(width), static_cast<float>(height)},
                         picture);
}

}  // namespace calha
