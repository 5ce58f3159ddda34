// A data-aware lookup combo box (DBLookupComboBox): a drop-down list of one column of a data set
// whose value is the key of the row chosen, from another column. A person's pick, by the list or by
// the arrow keys, changes the key; a list reloaded without the key shows no text and the key still
// applies, as a key set from code that is not in the list does.
#pragma once

#include <vector>

#include "core/value.h"
#include "data/data_set.h"
#include "win32/combo_box.h"

namespace calha::win32 {

class DBLookupComboBox : public ComboBox {
 public:
  // Its rows come from the `list_field` column, their keys from `key_field`.
  DBLookupComboBox(Control& parent, Bounds bounds, const char* key_field, const char* list_field);

  // Lists the data set's rows (its cursor is not moved) and shows the key among them.
  void set_list(const DataSet& list);
  const Value& key() const { return key_; }
  // Shows the row of that key, or no text; runs no event.
  void set_key(const Value& key);

  // A person picked another row: key() is already its key.
  Event on_key_change;

 protected:
  void on_command(WORD code) override;

 private:
  void show_key();

  const char* key_field_;
  const char* list_field_;
  std::vector<Value> keys_;
  Value key_ = Value::null();
};

}  // namespace calha::win32
