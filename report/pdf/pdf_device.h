// Writes pages as a PDF 1.4 file with its fonts embedded: each page's operators deflated into one
// stream as the page arrives, each picture once however many pages show it, and at the end the
// fonts as subsets of the glyphs used, the page tree and the cross-reference table. The file is
// complete only after finish(); the caller decides where the bytes go (through a function, so a
// file that reports its own failures can take them) and what to do with a file never finished.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "report/device.h"
#include "report/fonts/font_catalog.h"
#include "report/pdf/content_stream.h"
#include "report/pdf/deflater.h"
#include "report/pdf/embedded_font.h"

namespace calha {

// Takes the file's bytes in order; throws when they cannot be written.
using ByteWriter = std::function<void(std::string_view bytes)>;

// What the file says of itself (its document information): title, author and when it was made;
// the Creator and Producer are always this library and its version.
struct DocumentInfo {
  std::string title;
  std::string author;
  std::optional<DateTime> created;  // local time
};

// Writes to a stream that stays the caller's, who flushes and closes it; throws std::runtime_error
// when writing fails.
ByteWriter write_to(std::FILE* out);

class PdfDevice : public Device {
 public:
  PdfDevice(ByteWriter sink, const FontCatalog& fonts);
  ~PdfDevice() override;
  PdfDevice(const PdfDevice&) = delete;
  PdfDevice& operator=(const PdfDevice&) = delete;

  void draw_page(const Page& page) override;
  // Before finish(): what the document information says.
  void describe(DocumentInfo info) { info_ = std::move(info); }
  void finish();

 private:
  struct Picture {
    std::shared_ptr<const Image> image;  // kept, so its address names no other picture
    std::string name;
    int object = 0;
  };

  int new_object();
  void begin_object(int number);
  void write(std::string_view bytes);
  void write_stream(int number, std::string_view dictionary, std::string_view data,
                    bool compress = true);
  EmbeddedFont& font_for(const TrueTypeFont& face);
  const std::string& picture_name(const std::shared_ptr<const Image>& image);
  void draw_text(const Page& page, const TextItem& item);

  ByteWriter out_;
  const FontCatalog& catalog_;
  std::size_t written_ = 0;
  std::vector<std::size_t> offsets_;  // by object number; 0 until written
  std::vector<int> pages_;
  std::vector<std::unique_ptr<EmbeddedFont>> fonts_;
  std::map<const TrueTypeFont*, EmbeddedFont*> font_by_face_;
  std::vector<std::optional<TextFaces>> page_faces_;  // by the page's font number
  const FontTable* page_font_table_ = nullptr;
  std::map<const Image*, Picture> pictures_;
  ContentStream content_;
  ShapedText shaped_;
  Deflater deflater_;
  DocumentInfo info_;
  bool finished_ = false;
};

class PageGenerator;

// Lays out every page of a report into one PDF (pages let go once written) with the document
// information its report and generator give (title, author, print time), and finishes it;
// `progress` is told the pages written after each. Answers the page count.
std::size_t write_pdf(PageGenerator& pages, const FontCatalog& fonts, ByteWriter sink,
                      const std::function<void(std::size_t)>& progress = {});

}  // namespace calha
