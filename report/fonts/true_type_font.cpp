// Reads the tables the layout and the PDF device need: head, hhea, maxp, hmtx, loca, cmap
// (format 4 for the basic plane, format 12 when present), post, OS/2 and name. Characters of the
// basic plane map through a flat table built once, since every printed character is looked up.
#include "report/fonts/true_type_font.h"

#include <algorithm>

#include "report/fonts/font_file.h"

namespace calha {
namespace {

// Packs up to four characters into a big-endian 32-bit value, the form the table directory stores
// tags in; a short tag is padded with spaces, so "cvt" matches "cvt ", and characters past the
// fourth are ignored.
std::uint32_t tag_of(std::string_view tag) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<std::uint8_t>(i < tag.size() ? tag[i] : ' ');
  }
  return value;
}

// Big-endian reads that refuse to leave the span.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  // Compares `size` with the bytes left after `offset` rather than adding the two, so a huge
  // offset or size read from the file cannot wrap around and pass.
  void need(std::size_t offset, std::size_t size) const {
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
      throw FontError("arquivo de fonte truncado ou inválido");
    }
  }
  std::uint8_t u8(std::size_t at) const {
    need(at, 1);
    return bytes_[at];
  }
  std::uint16_t u16(std::size_t at) const {
    need(at, 2);
    return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
  }
  std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::size_t at) const {
    need(at, 4);
    // The first byte is widened to 32 bits before the shift by 24, so a high bit there does not
    // overflow a signed int.
    return static_cast<std::uint32_t>(bytes_[at]) << 24 | bytes_[at + 1] << 16 |
           bytes_[at + 2] << 8 | bytes_[at + 3];
  }
  std::span<const std::uint8_t> sub(std::size_t offset, std::size_t size) const {
    need(offset, size);
    return bytes_.subspan(offset, size);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Wraps the vector in a shared pointer so the delegating constructor can keep it as the owner and
// take the span from the same object, whose buffer then stays put for the font's life.
std::shared_ptr<const std::vector<std::uint8_t>> owned(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::vector<std::uint8_t> bytes)
    : TrueTypeFont(owned(std::move(bytes))) {}

TrueTypeFont::TrueTypeFont(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : TrueTypeFont(bytes, *bytes) {}

TrueTypeFont::TrueTypeFont(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes)
    : owner_(std::move(owner)), bytes_(bytes) {
  const Reader file(bytes_);
  const std::uint32_t version = file.u32(0);
  if (version != 0x00010000 && version != tag_of("true")) {
    throw FontError("a fonte não tem contornos TrueType");
  }
  const std::uint16_t tables = file.u16(4);
  for (std::uint16_t i = 0; i < tables; ++i) {
    // Each directory entry is 16 bytes after the 12-byte header: tag at +0, offset at +8, length
    // at +12; a later entry with the same tag replaces an earlier one, and a table that runs past
    // the file end throws.
    const std::size_t entry = 12 + 16u * i;
    tables_[file.u32(entry)] = file.sub(file.u32(entry + 8), file.u32(entry + 12));
  }
  // A table of zero length counts as missing, since `table` returns an empty span for both.
  for (const char* required : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"}) {
    if (table(required).empty())
      throw FontError(std::string("a fonte não tem a tabela ") + required);
  }
  // The order matters: the character map drops glyph numbers at or past `glyph_count_`, which
  // `read_metrics` reads from maxp.
  read_metrics();
  read_character_map();
  read_names();
}

TrueTypeFont TrueTypeFont::read_file(const std::filesystem::path& file) {
  const std::shared_ptr<const FontFile> mapped = FontFile::read(file);
  try {
    return TrueTypeFont(mapped, mapped->bytes());
  } catch (const FontError& error) {
    throw FontError(file.string() + ": " + error.what());
  }
}

std::span<const std::uint8_t> TrueTypeFont::table(std::string_view tag) const {
  const auto found = tables_.find(tag_of(tag));
  return found == tables_.end() ? std::span<const std::uint8_t>() : found->second;
}

void TrueTypeFont::read_metrics() {
  const Reader head(table("head"));
  // The head fields are read at fixed offsets: units per em at 18, the bounding box at 36 to 42,
  // and the loca format at 50, where 1 means 4-byte offsets.
  units_per_em_ = head.u16(18);
  if (units_per_em_ == 0) throw FontError("a fonte não diz o tamanho do seu em");
  bbox_ = {head.s16(36), head.s16(38), head.s16(40), head.s16(42)};
  long_loca_ = head.s16(50) == 1;

  const Reader hhea(table("hhea"));
  ascender_ = hhea.s16(4);
  descender_ = hhea.s16(6);
  const std::uint16_t metrics = hhea.u16(34);
  glyph_count_ = Reader(table("maxp")).u16(4);
  // Zero long metrics would make `metrics - 1` below wrap; with 3 long metrics and 5 glyphs,
  // glyphs 3 and 4 both take glyph 2's advance at hmtx offset 8.
  if (metrics == 0 || metrics > glyph_count_) throw FontError("métricas horizontais inválidas");

  const Reader hmtx(table("hmtx"));
  advances_.resize(glyph_count_);
  for (std::uint16_t g = 0; g < glyph_count_; ++g) {
    advances_[g] = hmtx.u16(4u * std::min<std::uint16_t>(g, metrics - 1));
  }
  // Checks once that loca holds glyph_count_ + 1 entries, so a short table fails here rather than
  // on a later `glyph_data` call.
  Reader(table("loca")).need(0, (glyph_count_ + 1u) * (long_loca_ ? 4u : 2u));

  cap_height_ = ascender_;
  // The cap height is read only from an OS/2 table of version 2 or later that is long enough to
  // hold it; otherwise the ascender stands in.
  if (const auto os2 = table("OS/2"); os2.size() >= 90 && Reader(os2).u16(0) >= 2) {
    cap_height_ = Reader(os2).s16(88);
  }
  if (const auto post = table("post"); post.size() >= 8) {
    // The angle is a signed 16.16 fixed-point value, so 0xFFF40000 gives -786432 / 65536 = -12.0
    // degrees.
    italic_angle_ = static_cast<std::int32_t>(Reader(post).u32(4)) / 65536.0;
  }
}

void TrueTypeFont::read_character_map() {
  // Every character starts at glyph 0, so any character that no subtable maps stays missing.
  basic_plane_.assign(0x10000, 0);
  if (table("cmap").empty()) return;  // a subset made for a PDF: glyphs by number only
  const Reader cmap(table("cmap"));
  std::size_t basic = 0, full = 0;
  for (std::uint16_t i = 0, count = cmap.u16(2); i < count; ++i) {
    const std::size_t record = 4 + 8u * i;
    const std::uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
    const std::uint32_t offset = cmap.u32(record + 4);
    const std::uint16_t format = cmap.u16(offset);
    // A subtable counts as Unicode for platform 0, or platform 3 with encoding 1 or 10; the first
    // subtable of each format wins.
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (unicode && format == 4 && !basic) basic = offset;
    if (unicode && format == 12 && !full) full = offset;
  }
  // When a format 12 subtable exists it is used alone and the format 4 one is ignored.
  if (full) {
    for (std::uint32_t group = 0, count = cmap.u32(full + 12); group < count; ++group) {
      const std::size_t at = full + 16 + 12u * group;
      const std::uint32_t first = cmap.u32(at), last = cmap.u32(at + 4), glyph = cmap.u32(at + 8);
      // The 0x10FFFF bound also ends the loop when `last` is 0xFFFFFFFF, where `c <= last` alone
      // would never fail.
      for (std::uint32_t c = first; c <= last && c <= 0x10FFFF; ++c) {
        const std::uint32_t g = glyph + (c - first);
        if (g >= glyph_count_) continue;
        if (c < 0x10000) {
          basic_plane_[c] = static_cast<std::uint16_t>(g);
        } else {
          other_planes_[c] = static_cast<std::uint16_t>(g);
        }
      }
    }
    return;
  }
  if (!basic) throw FontError("a fonte não tem mapa de caracteres Unicode");
  // Format 4 lays out four arrays of `segments` entries, with a 2-byte pad after the end codes:
  // for 2 segments, ends start at basic+14, starts at +20, deltas at +24 and range offsets at +28.
  const std::uint16_t segments = cmap.u16(basic + 6) / 2;
  const std::size_t ends = basic + 14, starts = ends + 2u * segments + 2;
  const std::size_t deltas = starts + 2u * segments, ranges = deltas + 2u * segments;
  for (std::uint16_t s = 0; s < segments; ++s) {
    const std::uint16_t last = cmap.u16(ends + 2u * s), first = cmap.u16(starts + 2u * s);
    const std::uint16_t delta = cmap.u16(deltas + 2u * s);
    const std::size_t range_at = ranges + 2u * s;
    const std::uint16_t range = cmap.u16(range_at);
    // U+FFFF is skipped; it is the character of the closing segment that format 4 tables end with.
    for (std::uint32_t c = first; c <= last && c < 0xFFFF; ++c) {
      std::uint16_t g = 0;
      if (range == 0) {
        g = static_cast<std::uint16_t>(c + delta);
      } else {
        // A range offset counts bytes from its own slot in the array, so the glyph index sits at
        // range_at + range + 2 × (c − first); a 0 read there stays 0 and gets no delta.
        g = cmap.u16(range_at + range + 2u * (c - first));
        if (g != 0) g = static_cast<std::uint16_t>(g + delta);
      }
      if (g < glyph_count_) basic_plane_[c] = g;
    }
  }
}

void TrueTypeFont::read_names() {
  const auto bytes = table("name");
  if (bytes.empty()) return;
  const Reader name(bytes);
  // Records are 12 bytes from offset 6, with the name ID at +6, the length at +8 and the string's
  // offset at +10, counted from the string storage whose start is read at +4.
  const std::size_t strings = name.u16(4);
  for (std::uint16_t i = 0, count = name.u16(2); i < count; ++i) {
    const std::size_t record = 6 + 12u * i;
    if (name.u16(record + 6) != 6) continue;  // the PostScript name
    const std::uint16_t platform = name.u16(record);
    const auto text = name.sub(strings + name.u16(record + 10), name.u16(record + 8));
    std::string result;
    // Platforms 0 and 3 store UTF-16 big-endian, so starting at k = 1 with step 2 takes each
    // character's low byte.
    const std::size_t step = platform == 3 || platform == 0 ? 2 : 1;
    for (std::size_t k = step - 1; k < text.size(); k += step) {
      const char c = static_cast<char>(text[k]);
      // Only printable ASCII other than the PDF delimiters is kept; the first record that leaves
      // something wins, and the name stays empty when none does.
      if (c > ' ' && c < 127 && c != '/' && c != '(' && c != ')' && c != '[' && c != ']' &&
          c != '<' && c != '>' && c != '{' && c != '}' && c != '%') {
        result += c;
      }
    }
    if (!result.empty()) {
      postscript_name_ = result;
      return;
    }
  }
}

std::uint16_t TrueTypeFont::glyph(char32_t character) const {
  if (character < 0x10000) return basic_plane_[character];
  const auto found = other_planes_.find(character);
  return found == other_planes_.end() ? 0 : found->second;
}

int TrueTypeFont::advance(std::uint16_t glyph) const {
  return glyph < glyph_count_ ? advances_[glyph] : 0;
}

std::span<const std::uint8_t> TrueTypeFont::glyph_data(std::uint16_t glyph) const {
  if (glyph >= glyph_count_) return {};
  const Reader loca(table("loca"));
  // Short loca entries hold half the byte offset, hence the doubling.
  const std::size_t from = long_loca_ ? loca.u32(4u * glyph) : 2u * loca.u16(2u * glyph);
  const std::size_t to = long_loca_ ? loca.u32(4u * glyph + 4) : 2u * loca.u16(2u * glyph + 2);
  // A glyph without an outline, such as a space, has equal offsets and gets an empty span.
  if (to <= from) return {};
  return Reader(table("glyf")).sub(from, to - from);
}

}  // namespace calha
