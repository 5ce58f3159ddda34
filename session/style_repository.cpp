// The style stock as a table of named styles built once, with the colours and fonts named as
// constants they share; the style sheets are put together from the stock by name, so a sheet and
// the stock can never disagree on a style's values.
#include "session/style_repository.h"

#include <stdexcept>

namespace calha {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kNavy = 0x0A246A;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kButtonFace = 0xD4D0C8;
constexpr std::uint32_t kSteelBlue = 0x3A6EA5;

const FontStyle kVerdana{"Verdana", 11};
const FontStyle kTahoma{"Tahoma", 13};
const FontStyle kTahomaBold{"Tahoma", 13, true};

std::vector<GridStyle> stock() {
  return {
      {"cxStyle2", kWhite, kVerdana, kBlack},
      {"cxStyle3", 0xF1F0ED, kVerdana, kBlack},
      {"cxStyle4", kWhite, kVerdana, kBlack},
      {"cxStyle5", kButtonFace, kVerdana, kBlack},
      {"cxStyle6", kGrey, kVerdana, kButtonFace},
      {"cxStyle7", kSteelBlue, kVerdana, kWhite},
      {"cxStyle8", 0xDEDEBC, kVerdana, std::nullopt},
      {"cxStyle9", kNavy, kVerdana, kWhite},
      {"cxStyle10", kButtonFace, kVerdana, kBlack},
      {"cxStyle11", kWhite, kVerdana, kNavy},
      {"cxStyle12", kNavy, kVerdana, kWhite},
      {"cxStyle13", kButtonFace, kTahoma, kBlack},
      {"cxStyle14", kWhite, kTahoma, kBlack},
      {"cxStyle15", kButtonFace, std::nullopt, kBlack},
      {"cxStyle16", kWhite, std::nullopt, kBlack},
      {"cxStyle17", kButtonFace, kTahoma, kBlack},
      {"cxStyle18", kGrey, kTahoma, kButtonFace},
      {"cxStyle19", kSteelBlue, kTahomaBold, kWhite},
      {"cxStyle20", kButtonFace, kTahomaBold, kBlack},
      {"cxStyle21", kNavy, kTahoma, kWhite},
      {"cxStyle22", kButtonFace, kTahomaBold, kBlack},
      {"cxStyle23", kWhite, kTahoma, kNavy},
      {"cxStyle1", kNavy, kTahoma, kWhite},
  };
}

}  // namespace

StyleRepository::StyleRepository() : styles_(stock()) {
  Default = {"Default",          "Windows Standard", style("cxStyle2"),  style("cxStyle3"),
             style("cxStyle4"),  style("cxStyle9"),  style("cxStyle12"), style("cxStyle5"),
             style("cxStyle6"),  style("cxStyle7"),  style("cxStyle8"),  style("cxStyle10"),
             style("cxStyle11"), std::nullopt};
  Default2 = Default;
  Default2.name = "Default2";
  Default2.band_header = style("cxStyle13");
}

const GridStyle& StyleRepository::style(std::string_view name) const {
  for (const GridStyle& s : styles_)
    if (s.name == name) return s;
  throw std::out_of_range("no grid style named " + std::string(name));
}

}  // namespace calha
