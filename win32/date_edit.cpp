// The mask is kept by our own handling of digits and erasing on an EDIT control: each key writes
// or blanks one digit place and moves the caret past the separators, and the date is read back
// from the text by the platform's strict parsing, so what shows is always what is read.
#include "win32/date_edit.h"

#include <stdexcept>

#include "core/format_settings.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {
// Ten places: day at 0–1, separator at 2, month at 3–4, separator at 5, year at 6–9; digit_place
// and mask() depend on these positions.
constexpr std::size_t kLength = 10;  // dd/mm/yyyy
constexpr wchar_t kBlank = L'_';
}  // namespace

DateEdit::DateEdit(Control& parent, Bounds bounds) : Edit(parent, bounds, ES_AUTOHSCROLL) {}

bool DateEdit::digit_place(std::size_t place) { return place != 2 && place != 5; }

std::wstring DateEdit::mask() const {
  const auto separator = static_cast<wchar_t>(FormatSettings::process().date_separator);
  std::wstring empty(kLength, kBlank);
  empty[2] = empty[5] = separator;
  return empty;
}

std::optional<DateTime> DateEdit::date() const {
  const std::string shown = text();
  // Only an empty text or the untouched mask means no date; a partly filled mask such as
  // 12/__/____ goes to the parser, fails, and throws.
  if (shown.empty() || widen(shown) == mask()) return std::nullopt;
  const auto parsed = DateTime::parse_date(shown, FormatSettings::process().date_separator);
  if (!parsed) throw std::runtime_error("'" + shown + "' não é uma data válida.");
  return parsed;
}

void DateEdit::set_date(std::optional<DateTime> date) {
  if (date)
    set_text(date->format_date(FormatSettings::process().date_separator));
  else
    set_text(focused() ? narrow(mask()) : "");
}

// date() is called only for its exception, so an incomplete or impossible date stops the control
// from being left.
void DateEdit::before_exit() { (void)date(); }

void DateEdit::type_digit(wchar_t digit) {
  DWORD start = 0, end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  std::wstring shown = widen(text());
  // A text of any other length, such as the empty text of an unfocused box, is replaced by the
  // blank mask before editing.
  if (shown.size() != kLength) shown = mask();
  // A selected range is blanked first, so typing over a selection replaces it.
  for (std::size_t i = start; i < end && i < kLength; ++i)
    if (digit_place(i)) shown[i] = kBlank;
  // With the caret at 2, the digit goes into place 3 and the caret ends at 4; after a digit in
  // place 4, the caret skips the separator at 5 and lands on 6.
  std::size_t place = start;
  while (place < kLength && !digit_place(place)) ++place;
  // A caret already at place 10 has no digit place left, so the key only beeps.
  if (place >= kLength) {
    MessageBeep(0);
    return;
  }
  shown[place++] = digit;
  while (place < kLength && !digit_place(place)) ++place;
  SetWindowTextW(handle(), shown.c_str());
  SendMessageW(handle(), EM_SETSEL, place, place);
}

void DateEdit::erase(bool backwards) {
  DWORD start = 0, end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  std::wstring shown = widen(text());
  if (shown.size() != kLength) shown = mask();
  std::size_t caret = start;
  if (end > start) {
    for (std::size_t i = start; i < end && i < kLength; ++i)
      if (digit_place(i)) shown[i] = kBlank;
  } else if (backwards) {
    // With the caret at 3, place 2 is a separator and is skipped, so place 1 is blanked and the
    // caret moves to 1.
    std::size_t place = start;
    while (place > 0 && !digit_place(place - 1)) --place;
    if (place == 0) return;
    shown[--place] = kBlank;
    caret = place;
  } else {
    std::size_t place = start;
    while (place < kLength && !digit_place(place)) ++place;
    if (place >= kLength) return;
    shown[place] = kBlank;
    caret = place;
  }
  SetWindowTextW(handle(), shown.c_str());
  SendMessageW(handle(), EM_SETSEL, caret, caret);
}

void DateEdit::paste() {
  if (!OpenClipboard(handle())) return;
  std::wstring pasted;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      pasted = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // Non-digits are dropped and each digit is typed at the caret, so a pasted 01/02/2024 fills the
  // mask with the separators skipped.
  for (wchar_t c : pasted)
    if (c >= L'0' && c <= L'9') type_digit(c);
}

LRESULT DateEdit::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFOCUS:
      if (text().empty()) {
        SetWindowTextW(handle(), mask().c_str());
        SendMessageW(handle(), EM_SETSEL, 0, 0);
      }
      break;
    case WM_KILLFOCUS:
      // An untouched mask is cleared on leaving, so an empty box shows nothing while unfocused, as
      // set_date does.
      if (widen(text()) == mask()) set_text("");
      break;
    case window_class::kRefocus:
      select_all();
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_DELETE) {
        erase(false);
        return 0;
      }
      break;
    case WM_PASTE:
      paste();
      return 0;
    case WM_CUT:
      // The selection is copied before erase blanks it, which makes a cut.
      Edit::handle_message(WM_COPY, 0, 0);
      erase(true);
      return 0;
    case WM_CLEAR:
      erase(false);
      return 0;
    case WM_CHAR: {
      const auto c = static_cast<wchar_t>(wparam);
      if (c >= L'0' && c <= L'9') {
        type_digit(c);
      } else if (c == 8) {
        erase(true);
      } else if (c == 22) {
        paste();
      } else if (c == 24) {
        handle_message(WM_CUT, 0, 0);
      } else if (c == 3) {
        // The break passes copying on to the base edit.
        break;  // copy
      } else if (c != 13 && c != 27 && c != 9) {
        MessageBeep(0);
      }
      return 0;
    }
  }
  return Edit::handle_message(message, wparam, lparam);
}

}  // namespace calha::win32
