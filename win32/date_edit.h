// A date editor with masked input: the text keeps the shape dd/mm/yyyy (the regional date
// separator between day, month and year), digits fill the day, month and year in place and the
// caret skips the separators. An empty mask is no date. Leaving it with a date that does not exist
// (or is incomplete) fails with a message and the focus comes back to it.
#pragma once

#include <optional>
#include <string>

#include "core/date_time.h"
#include "win32/edit.h"

namespace calha::win32 {

class DateEdit : public Edit {
 public:
  DateEdit(Control& parent, Bounds bounds);

  // The date the text holds; nullopt for an empty mask. Throws std::runtime_error for a text
  // that is no date.
  std::optional<DateTime> date() const;
  void set_date(std::optional<DateTime> date);

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void before_exit() override;

 private:
  void type_digit(wchar_t digit);
  void erase(bool backwards);
  void paste();
  std::wstring mask() const;
  static bool digit_place(std::size_t place);
};

}  // namespace calha::win32
