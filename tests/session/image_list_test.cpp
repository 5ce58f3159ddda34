// The silhouette image list: two 48x70 pictures whose pixels are all black or clear, with the
// curved corners left clear and the edges drawn.
#include "session/image_list.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

std::uint32_t alpha(const Image& image, int x, int y) { return image.pixel(x, y) >> 24; }

TEST(SilhouetteImageList, TwoBlackPicturesOnATransparentGround) {
  const ImageList list = silhouette_image_list();
  EXPECT_EQ(list.width, 48);
  EXPECT_EQ(list.height, 70);
  ASSERT_EQ(list.images.size(), 2u);
  for (const Image& image : list.images) {
    ASSERT_EQ(image.width, 48);
    ASSERT_EQ(image.height, 70);
    for (std::uint32_t p : image.pixels) EXPECT_EQ(p & 0xFFFFFF, 0u) << "black or transparent";
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 69}, {47, 69}, {2, 2}, {45, 67}})
      EXPECT_EQ(alpha(image, x, y), 0u) << "the curved corners stay clear at " << x << "," << y;
    for (auto [x, y] : {std::pair{1, 35}, {46, 35}, {24, 1}, {24, 68}})
      EXPECT_EQ(alpha(image, x, y), 255u) << "the edge is drawn at " << x << "," << y;
  }
  const Image& filled = list.images[0];
  const Image& outline = list.images[1];
  for (auto [x, y] : {std::pair{24, 35}, {10, 35}, {24, 8}, {24, 62}}) {
    EXPECT_EQ(alpha(filled, x, y), 255u) << x << "," << y;
    EXPECT_EQ(alpha(outline, x, y), 0u) << x << "," << y;
  }
}

}  // namespace
}  // namespace calha
