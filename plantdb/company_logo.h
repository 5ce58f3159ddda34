// Company logos for the sample plant: a round emblem with a stylised steer's head and a band of
// bars standing in for the lettering, in the company's two colours, as a 24-bit Windows bitmap
// shaped for the report's logo box (about 3:1).
#pragma once

#include "plantdb/rgb_image.h"

namespace calha {

RgbImage draw_company_logo(Rgb primary, Rgb accent);

}  // namespace calha
