// ImageListPneus and ImageListVeiculos, the two picture lists Global_Library owns for grid screens:
// each holds the same two 48 × 70 pictures, drawn here rather than stored, with a transparent
// background: an upright silhouette with curved top and bottom filled in black, and its outline.
#pragma once

#include <vector>

#include "core/image.h"

namespace calha {

struct ImageList {
  int width = 0;
  int height = 0;
  std::vector<Image> images;
};

// The two silhouettes: filled (image 0) and outlined (image 1).
ImageList silhouette_image_list();

}  // namespace calha
