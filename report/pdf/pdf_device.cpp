// Objects 1, 2 and 3 are the catalog, the page tree and the one resource dictionary every page
// shares (all fonts and pictures); they are written last, when the fonts' glyph sets are known.
// Streams are deflated at a fast level: the writer's time is the report's time.
#include "report/pdf/pdf_device.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/text.h"
#include "report/fonts/run_placement.h"
#include "report/page_generator.h"

namespace calha {
namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;
// These numbers are reserved by the constructor so that page dictionaries can refer to 2 0 R and 3
// 0 R long before finish() writes those objects.
constexpr int kCatalog = 1, kPageTree = 2, kResources = 3;

// Whatever the C locale's decimal point: a PDF number has a full stop.
std::string points(double mm) {
  char text[32];
  // to_chars writes no terminating null, so the string runs from the buffer's start to the
  // returned end pointer; two fixed decimals also keep exponents out of the number.
  return std::string(text, std::to_chars(text, text + sizeof text, mm * kPointsPerMillimetre,
                                         std::chars_format::fixed, 2)
                               .ptr);
}

// A text string of the document information: UTF-16BE with its byte order mark, in hex, so any
// character and any bracket or backslash in a title is written as it is.
std::string text_string(std::string_view utf8) {
  std::string hex = "<FEFF";
  // Callers split larger characters into surrogates first, so four hex digits always suffice.
  const auto unit = [&hex](unsigned value) {  // one UTF-16 code unit, below 0x10000
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", value);
    hex += digits;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    // Nothing else advances i, so the loop relies on next_code_point moving it past the character
    // it reads.
    const char32_t c = next_code_point(utf8, i);
    if (c < 0x10000) {
      unit(c);
    } else {
      // A surrogate pair: U+1F600 gives 0xF600 after subtracting 0x10000, so the units are
      // D800+0x3D = D83D and DC00+0x200 = DE00.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return hex + ">";
}

// D:YYYYMMDDHHmmSS, the local time without a zone: the machine's zone is not known here.
std::string pdf_date(DateTime at) {
  const CalendarDate date = at.date();
  const TimeOfDay time = at.time();
  char text[32];
  // The parentheses make the date a PDF literal string; its digits need no escaping.
  std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02d)", date.year, date.month, date.day,
                time.hour, time.minute, time.second);
  return text;
}

}  // namespace

ByteWriter write_to(std::FILE* out) {
  return [out](std::string_view bytes) {
    // A short count from fwrite is the only failure test here; buffered errors that surface at
    // flush or close stay with the caller.
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
      throw std::runtime_error("não foi possível gravar o PDF");
  };
}

PdfDevice::PdfDevice(ByteWriter sink, const FontCatalog& fonts)
    : out_(std::move(sink)), catalog_(fonts) {
  // Entry 0 is the free head of the cross-reference table and entries 1 to 3 are the fixed
  // objects, so new_object hands out numbers from 4.
  offsets_.assign(kResources + 1, 0);
  // The second line is a comment of bytes above 127, the usual sign that the file must be treated
  // as binary.
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfDevice::~PdfDevice() = default;

int PdfDevice::new_object() {
  // The offset stays 0 until begin_object records where the object starts.
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

void PdfDevice::begin_object(int number) {
  // written_ counts every byte sent through write, so it is the object's byte offset that the
  // cross-reference table needs; bytes sent to out_ directly would throw every later offset off.
  offsets_[number] = written_;
  write(std::to_string(number) + " 0 obj\n");
}

void PdfDevice::write(std::string_view bytes) {
  out_(bytes);
  written_ += bytes.size();
}

void PdfDevice::write_stream(int number, std::string_view dictionary, std::string_view data,
                             bool compress) {
  // body may point into the deflater's buffer, so it must be written out before deflate runs
  // again.
  std::string_view body = data;
  std::string filter;
  if (compress) {
    body = deflater_.deflate(data);
    filter = " /Filter /FlateDecode";
  }
  begin_object(number);
  // /Length is the size of the bytes actually written, the compressed ones when compressing; an
  // empty dictionary only leaves an extra space.
  write("<< /Length " + std::to_string(body.size()) + filter + " " + std::string(dictionary) +
        " >>\nstream\n");
  write(body);
  write("\nendstream\nendobj\n");
}

EmbeddedFont& PdfDevice::font_for(const TrueTypeFont& face) {
  // The map entry is created null on first lookup, so each face gets exactly one EmbeddedFont,
  // named F1, F2 and on in order of first use.
  EmbeddedFont*& font = font_by_face_[&face];
  if (!font) {
    fonts_.push_back(std::make_unique<EmbeddedFont>(face, "F" + std::to_string(fonts_.size() + 1)));
    font = fonts_.back().get();
  }
  return *font;
}

const std::string& PdfDevice::picture_name(const std::shared_ptr<const Image>& image) {
  // Pictures are keyed by address; keeping the shared pointer stops that address from being reused
  // by another image while the document is open.
  Picture& picture = pictures_[image.get()];
  if (picture.image) return picture.name;
  picture.image = image;
  // The count already includes the new entry, so the first picture is Im1.
  picture.name = "Im" + std::to_string(pictures_.size());
  std::string rgb, alpha;
  rgb.reserve(image->pixels.size() * 3);
  bool opaque = true;
  // Each pixel is read as alpha in the top byte, then red, green and blue; 0x80FF0000 gives red
  // bytes FF 00 00 and alpha 80, which clears opaque.
  for (std::uint32_t pixel : image->pixels) {
    rgb += static_cast<char>(pixel >> 16 & 0xFF);
    rgb += static_cast<char>(pixel >> 8 & 0xFF);
    rgb += static_cast<char>(pixel & 0xFF);
    alpha += static_cast<char>(pixel >> 24);
    opaque = opaque && (pixel >> 24) == 0xFF;
  }
  const std::string size =
      "/Width " + std::to_string(image->width) + " /Height " + std::to_string(image->height);
  std::string mask;
  // A soft mask is written only when some pixel is not fully opaque, and before the image so the
  // image's dictionary can refer to its number.
  if (!opaque) {
    const int soft_mask = new_object();
    write_stream(
        soft_mask,
        "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray /BitsPerComponent 8",
        alpha);
    mask = " /SMask " + std::to_string(soft_mask) + " 0 R";
  }
  const int object = new_object();
  write_stream(object,
               "/Type /XObject /Subtype /Image " + size +
                   " /ColorSpace /DeviceRGB /BitsPerComponent 8" + mask,
               rgb);
  picture.object = object;
  return picture.name;
}

// Each stretch of the text that prints with one face goes out as its own string, placed where the
// stretches before it end.
void PdfDevice::draw_text(const Page& page, const TextItem& item) {
  // The per-page face cache is indexed by the page's font numbers, so it is dropped when the page
  // brings another font table or one of another size.
  if (&page.fonts() != page_font_table_ || page_faces_.size() != page.fonts().size()) {
    page_font_table_ = &page.fonts();
    page_faces_.assign(page.fonts().size(), std::nullopt);
  }
  const TextFont& wanted = page.font(item.font);
  std::optional<TextFaces>& faces = page_faces_[item.font];
  // Faces are looked up in the catalog once per font of the table, not once per text.
  if (!faces) faces = catalog_.faces(wanted);
  faces->shape(page.text(item), shaped_);
  const RunPlacement placed = place_run(faces->own(), wanted.size, item, shaped_.advance);
  const std::span<const std::uint16_t> glyphs(shaped_.glyphs);
  const std::span<const char32_t> characters(shaped_.characters);
  for (const ShapedText::Run& run : shaped_.runs) {
    EmbeddedFont& font = font_for(*run.face);
    // The glyphs are recorded before they are drawn so the subset written in finish() contains
    // every glyph any page shows.
    font.use(glyphs.subspan(run.first, run.count), characters.subspan(run.first, run.count));
    // Each run starts at the placed left edge plus its own offset scaled like the whole text, so
    // runs in different faces follow on from each other.
    content_.text(font.resource_name(), wanted.size, placed.left + run.offset * placed.scale,
                  placed.baseline, glyphs.subspan(run.first, run.count), placed.clip);
  }
}

void PdfDevice::draw_page(const Page& page) {
  content_.reset(page.height());
  for (const DisplayItem& item : page.items()) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      draw_text(page, *text);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      content_.line(*line);
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
      content_.rect(*rect);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
      content_.image(image->box, picture_name(page.images()[image->image]));
    }
  }
  // The page's content is complete only once every item is drawn, so its stream object is written
  // before the page dictionary that refers to it.
  const int contents = new_object();
  write_stream(contents, "", content_.finish());
  const int object = new_object();
  begin_object(object);
  write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + points(page.width()) + " " +
        points(page.height()) + "] /Resources 3 0 R /Contents " + std::to_string(contents) +
        " 0 R >>\nendobj\n");
  pages_.push_back(object);
}

void PdfDevice::finish() {
  // A second call writes nothing, so the file never gets two trailers.
  if (finished_) return;
  std::string font_resources;
  // Fonts are written only here because their glyph sets grow until the last page is drawn.
  for (const auto& font : fonts_) {
    const TrueTypeFont& face = font->face();
    const std::string name = font->base_font();
    const std::vector<std::uint8_t> file = font->font_file();
    const int file_object = new_object();
    // /Length1 is the font program's uncompressed size, which a FontFile2 stream must state
    // besides its compressed /Length.
    write_stream(file_object, "/Length1 " + std::to_string(file.size()),
                 std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    const int unicode_object = new_object();
    write_stream(unicode_object, "", font->to_unicode());

    const auto box = face.bounding_box();
    const int descriptor = new_object();
    begin_object(descriptor);
    // Flag 32 marks a nonsymbolic face and 64 adds italic for faces with a nonzero italic angle;
    // /StemV is a fixed value, not measured.
    write("<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
          std::to_string(face.italic_angle() != 0 ? 32 + 64 : 32) + " /FontBBox [" +
          std::to_string(font->to_pdf_units(box[0])) + " " +
          std::to_string(font->to_pdf_units(box[1])) + " " +
          std::to_string(font->to_pdf_units(box[2])) + " " +
          std::to_string(font->to_pdf_units(box[3])) + "] /ItalicAngle " +
          std::to_string(static_cast<int>(std::lround(face.italic_angle()))) + " /Ascent " +
          std::to_string(font->to_pdf_units(face.ascender())) + " /Descent " +
          std::to_string(font->to_pdf_units(face.descender())) + " /CapHeight " +
          std::to_string(font->to_pdf_units(face.cap_height())) + " /StemV 80 /FontFile2 " +
          std::to_string(file_object) + " 0 R >>\nendobj\n");

    const int cid_font = new_object();
    begin_object(cid_font);
    write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
          " /FontDescriptor " +
          std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + font->widths() +
          " >>\nendobj\n");

    const int type0 = new_object();
    begin_object(type0);
    write("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
          " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cid_font) +
          " 0 R] /ToUnicode " + std::to_string(unicode_object) + " 0 R >>\nendobj\n");
    font_resources += "/" + font->resource_name() + " " + std::to_string(type0) + " 0 R ";
  }

  std::string picture_resources;
  // The dictionary lists pictures in address order, not by name, which does not matter since each
  // is found by name.
  for (const auto& entry : pictures_) {
    const Picture& picture = entry.second;
    picture_resources += "/" + picture.name + " " + std::to_string(picture.object) + " 0 R ";
  }
  begin_object(kResources);
  write("<< /ProcSet [/PDF /Text /ImageC] /Font << " + font_resources + ">> /XObject << " +
        picture_resources + ">> >>\nendobj\n");

  std::string kids;
  // Pages are listed in the order draw_page received them.
  for (int page : pages_) kids += std::to_string(page) + " 0 R ";
  begin_object(kPageTree);
  write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) +
        " >>\nendobj\n");
  begin_object(kCatalog);
  write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  const int info = new_object();
  begin_object(info);
  const std::string made_by = text_string("CalhaSangria " CALHA_VERSION);
  std::string entries = "/Creator " + made_by + " /Producer " + made_by;
  if (!info_.title.empty()) entries += " /Title " + text_string(info_.title);
  if (!info_.author.empty()) entries += " /Author " + text_string(info_.author);
  if (info_.created) entries += " /CreationDate " + pdf_date(*info_.created);
  write("<< " + entries + " >>\nendobj\n");

  const std::size_t xref = written_;
  // The header line counts every object from 0; entry 0 is the free-list head with generation
  // 65535.
  std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t i = 1; i < offsets_.size(); ++i) {
    // Every entry must be exactly 20 bytes: ten digits, a space, five digits, a space, n, a space
    // and a newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[i]);
    table += entry;
  }
  write(table);
  write("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info " +
        std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  finished_ = true;
}

std::size_t write_pdf(PageGenerator& pages, const FontCatalog& fonts, ByteWriter sink,
                      const std::function<void(std::size_t)>& progress) {
  PdfDevice device(std::move(sink), fonts);
  // The document information is read only after the pages are laid out, so a handler that sets the
  // title or author while the report runs still changes the file.
  const std::size_t count = print_to_device(pages, device, progress);
  device.describe({pages.report().title, pages.report().author, pages.printed_at()});
  // If printing throws, finish() is never reached and the sink is left with an incomplete file for
  // the caller to deal with.
  device.finish();
  return count;
}

}  // namespace calha
