// A display list built by hand with every kind of item, for the device tests, and a way to run the
// PDF tools the tests read the files back with.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "report/display_list.h"

namespace calha::test {

inline const TextFont kTitleFont{"Arial", 14, true, false};
inline const TextFont kItalicFont{"Arial", 8, false, true};
inline const TextFont kBoldFont{"Arial", 8, true, false};
inline const TextFont kVerdana{"Verdana", 9, false, false};

inline std::shared_ptr<const FontTable> device_fonts() {
  return std::make_shared<FontTable>(FontTable{kTitleFont, kItalicFont, kBoldFont, kVerdana});
}

// A 60 x 20 picture, left half red, right half half-transparent blue.
inline std::shared_ptr<const Image> device_picture() {
  auto image = std::make_shared<Image>();
  image->width = 60;
  image->height = 20;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) image->pixels.push_back(x < 30 ? 0xFFFF0000u : 0x800000FFu);
  }
  return image;
}

// An A4 landscape page: a right-aligned title ending at 282.84 mm, accented texts, a grey filled
// box, an outlined box, a rule, a clipped text and the picture.
inline Page device_page(int number, const std::shared_ptr<const FontTable>& fonts,
                        const std::shared_ptr<const Image>& picture) {
  Page page(number, 296.863, 210.079, fonts);
  page.add_rect({10, 30, 50, 20}, Colour::from_designer(15724527), 0);
  page.add_rect({70, 30, 50, 20}, std::nullopt, 0.75f);
  page.add_line(10, 60, 280, 60, 0.75f);
  page.add_text({215.636f, 18.256f, 73.554f, 0}, 0, Alignment::Right,
                "Relatório de Calha de Sangria");
  page.add_text({20, 70, 40, 3.5f}, 1, Alignment::Left, "Não Conforme");
  page.add_text({20, 80, 40, 3.5f}, 2, Alignment::Centre, "Procedência:");
  page.add_text({6.35f, 190, 40, 3.5f}, 3, Alignment::Left, "BRIMVALE - Software");
  page.add_text({20, 100, 10, 5}, 0, Alignment::Left, "WWWWWWWWWW");
  page.add_text({200, 120, 30, 5}, 2, Alignment::Left, "Página " + std::to_string(number));
  page.add_image({150, 100, 60, 20}, picture);
  return page;
}

// Standard output of a shell command.
inline std::string command_output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
      out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

}  // namespace calha::test
