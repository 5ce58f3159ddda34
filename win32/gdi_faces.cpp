// A font is selected into a memory device context and its file read with GetFontData; a face of a
// collection (a .ttc file) has table offsets from the collection's start, which the reader of
// single faces does not take, and is refused with a message.
#include "win32/gdi_faces.h"

#include <vector>

#include "core/text.h"
#include "win32/gdi_text_measurer.h"
#include "win32/wide.h"

namespace calha::win32 {
namespace {

constexpr DWORD kCollection = 0x66637474;  // 'ttcf', as GetFontData wants a tag

const char* const kFallbacks[] = {"Segoe UI Symbol", "DejaVu Sans"};

}  // namespace

GdiFaces::GdiFaces() : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw FontError("Não foi possível ler as fontes do sistema.");
}

GdiFaces::~GdiFaces() { DeleteDC(dc_); }

const TrueTypeFont* GdiFaces::read(const std::string& family, const TextFont& style, bool exact) {
  // The em matters not: the file read back is the same at every size.
  const HFONT font = GdiTextMeasurer::create_font({family, 0, style.bold, style.italic}, 2048);
  if (!font) return nullptr;
  struct Selected {
    HDC dc;
    HFONT font;
    HGDIOBJ before;
    ~Selected() {
      SelectObject(dc, before);
      DeleteObject(font);
    }
  } selected{dc_, font, SelectObject(dc_, font)};
  wchar_t face_name[LF_FACESIZE] = {};
  GetTextFaceW(dc_, LF_FACESIZE, face_name);
  if (exact && !iequals_ascii(narrow(face_name), family)) return nullptr;
  if (GetFontData(dc_, kCollection, 0, nullptr, 0) != GDI_ERROR)
    throw FontError("A fonte " + narrow(face_name) +
                    " faz parte de uma coleção de fontes e não pode ser embutida no PDF.");
  const DWORD size = GetFontData(dc_, 0, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return nullptr;
  std::vector<std::uint8_t> bytes(size);
  if (GetFontData(dc_, 0, 0, bytes.data(), size) != size) return nullptr;
  auto face = std::make_unique<TrueTypeFont>(std::move(bytes));
  std::unique_ptr<TrueTypeFont>& kept = faces_[face->postscript_name()];
  if (!kept) kept = std::move(face);
  return kept.get();
}

const TrueTypeFont& GdiFaces::own(const TextFont& font) {
  if (const TrueTypeFont* face = read(font.family, font, false)) return *face;
  throw FontError("A fonte " + font.family + " não está instalada como fonte TrueType.");
}

const TrueTypeFont* GdiFaces::fallback(const TextFont& font) {
  for (const char* family : kFallbacks)
    if (const TrueTypeFont* face = read(family, font, true)) return face;
  return nullptr;
}

}  // namespace calha::win32
