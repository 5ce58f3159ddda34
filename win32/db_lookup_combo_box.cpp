// The lookup box keeps the list's keys beside the combo box's texts, row by row, so a pick maps
// straight to its key; the key is held apart from the shown item, so a key absent from the list
// is kept and applied rather than lost.
#include "win32/db_lookup_combo_box.h"

#include <stdexcept>
#include <string>

#include "core/display_text.h"

namespace calha::win32 {
namespace {

std::size_t column_of(const DataSet& list, const char* name) {
  const auto index = list.field_index(name);
  if (!index) throw std::invalid_argument(std::string("Campo não encontrado: ") + name);
  return *index;
}

}  // namespace

DBLookupComboBox::DBLookupComboBox(Control& parent, Bounds bounds, const char* key_field,
                                   const char* list_field)
    : ComboBox(parent, bounds), key_field_(key_field), list_field_(list_field) {}

void DBLookupComboBox::set_list(const DataSet& list) {
  keys_.clear();
  std::vector<std::string> texts;
  const std::size_t key_column = column_of(list, key_field_);
  const std::size_t text_column = column_of(list, list_field_);
  for (std::size_t row = 0; row < list.record_count(); ++row) {
    keys_.push_back(list.value(row, key_column));
    texts.push_back(display_text(list.value(row, text_column)));
  }
  set_items(texts);
  show_key();
}

void DBLookupComboBox::set_key(const Value& key) {
  key_ = key;
  show_key();
}

// The system may tell of the pick before or after the list closes: either way the key is the
// picked row's before the close-up event runs.
void DBLookupComboBox::on_command(WORD code) {
  const int index = item_index();
  if ((code == CBN_SELCHANGE || code == CBN_CLOSEUP) && index >= 0) {
    const Value& picked = keys_.at(static_cast<std::size_t>(index));
    if (!values_match(picked, key_)) {
      key_ = picked;
      if (on_key_change) on_key_change(*this);
    }
  }
  ComboBox::on_command(code);
}

void DBLookupComboBox::show_key() {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (values_match(keys_[i], key_)) return set_item_index(static_cast<int>(i));
  set_item_index(-1);
}

}  // namespace calha::win32
