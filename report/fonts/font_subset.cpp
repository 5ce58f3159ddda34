// Glyph numbers stay as they are, so the PDF maps character codes to glyphs one to one and
// composite glyphs keep their references; only the outlines of unused glyphs are left out.
#include "report/fonts/font_subset.h"

#include <algorithm>
#include <map>
#include <string>

namespace calha {
namespace {

// A component record running past the glyph's end throws instead of reading outside its bytes.
std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 2 > bytes.size()) throw FontError("glifo composto truncado");
  return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// Only the low 16 bits are written, high byte first.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}

// This overwrites four bytes in place, so `at` plus 4 must lie within the vector.
void set32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// This is the TrueType table checksum: big-endian 32-bit words summed modulo 2^32, with the last
// word zero-padded. For example, bytes 00 01 02 make the word 0x00010200.
std::uint32_t checksum(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = word << 8 | (i + k < bytes.size() ? bytes[i + k] : 0);
    sum += word;
  }
  return sum;
}

// Adds the glyphs a composite glyph is built of to the used set.
void add_components(std::span<const std::uint8_t> glyph, std::vector<bool>& used,
                    std::vector<std::uint16_t>& pending) {
  // An empty glyph, or one with a non-negative contour count (a simple outline), has no
  // components.
  if (glyph.size() < 10 || static_cast<std::int16_t>(u16(glyph, 0)) >= 0) return;
  constexpr std::uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                          kTwoByTwo = 0x0080;
  std::size_t at = 10;
  std::uint16_t flags = 0;
  do {
    flags = u16(glyph, at);
    const std::uint16_t component = u16(glyph, at + 2);
    // Out-of-range indices are skipped, and a glyph already marked is not queued again, so each
    // glyph is expanded once even if references loop.
    if (component < used.size() && !used[component]) {
      used[component] = true;
      pending.push_back(component);
    }
    // Each record holds 4 bytes of flags and index, then word or byte arguments, then one, two or
    // four scale values. Flags 0x0001 and 0x0008 give 4 + 4 + 2 = 10 bytes.
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale) at += 2;
    if (flags & kXYScale) at += 4;
    if (flags & kTwoByTwo) at += 8;
  } while (flags & kMore);
}

}  // namespace

std::vector<std::uint8_t> subset_font(const TrueTypeFont& font, std::vector<bool> used) {
  used.resize(font.glyph_count());
  used[0] = true;
  std::vector<std::uint16_t> pending;
  for (std::uint16_t g = 0; g < font.glyph_count(); ++g) {
    if (used[g]) pending.push_back(g);
  }
  // The worklist makes components of components used too, at any depth.
  while (!pending.empty()) {
    const std::uint16_t g = pending.back();
    pending.pop_back();
    add_components(font.glyph_data(g), used, pending);
  }

  std::map<std::string, std::vector<std::uint8_t>> tables;  // sorted by tag, as the directory is
  std::vector<std::uint8_t>& glyf = tables["glyf"];
  std::vector<std::uint8_t>& loca = tables["loca"];
  // Every glyph gets a loca entry; an unused one shares its offset with the next, so it has zero
  // length.
  for (std::uint16_t g = 0; g < font.glyph_count(); ++g) {
    put32(loca, static_cast<std::uint32_t>(glyf.size()));
    if (!used[g]) continue;
    const auto data = font.glyph_data(g);
    glyf.insert(glyf.end(), data.begin(), data.end());
    while (glyf.size() % 4) glyf.push_back(0);
  }
  put32(loca, static_cast<std::uint32_t>(glyf.size()));
  // A table the source lacks is left out of the subset.
  for (const char* tag : {"cvt ", "fpgm", "prep", "head", "hhea", "hmtx", "maxp"}) {
    const auto bytes = font.table(tag);
    if (!bytes.empty()) tables[tag].assign(bytes.begin(), bytes.end());
  }
  std::vector<std::uint8_t>& head = tables["head"];
  set32(head, 8, 0);           // checkSumAdjustment, set below
  // indexToLocFormat is set to 1 because loca was written with 32-bit offsets.
  head[50] = 0, head[51] = 1;  // long loca offsets

  const auto count = static_cast<std::uint16_t>(tables.size());
  std::uint16_t power = 1, log2 = 0;
  while (power * 2 <= count) power *= 2, ++log2;
  std::vector<std::uint8_t> file;
  put32(file, 0x00010000);
  put16(file, count);
  put16(file, power * 16u);
  put16(file, log2);
  put16(file, count * 16u - power * 16u);
  // Table data starts after the 12-byte header and 16 bytes per entry, and each table starts on a
  // 4-byte boundary, matching the padding below.
  std::size_t offset = 12 + 16u * count;
  for (const auto& [tag, bytes] : tables) {
    for (char c : tag) file.push_back(static_cast<std::uint8_t>(c));
    put32(file, checksum(bytes));
    put32(file, static_cast<std::uint32_t>(offset));
    put32(file, static_cast<std::uint32_t>(bytes.size()));
    offset += (bytes.size() + 3) / 4 * 4;
  }
  std::size_t head_at = 0;
  for (const auto& [tag, bytes] : tables) {
    if (tag == "head") head_at = file.size();
    file.insert(file.end(), bytes.begin(), bytes.end());
    while (file.size() % 4) file.push_back(0);
  }
  // checkSumAdjustment is 0xB1B0AFBA minus the checksum of the whole file, computed while the
  // field was zero.
  set32(file, head_at + 8, 0xB1B0AFBAu - checksum(file));
  return file;
}

}  // namespace calha
