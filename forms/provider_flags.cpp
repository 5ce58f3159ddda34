// Both operations only set flags on the data set's fields; SetFlagKey also takes every other field
// out of the WHERE, so that updates and deletes find the row by its key alone.
#include "forms/provider_flags.h"

#include <algorithm>

namespace calha {

void SetFlagField(DataSet& data_set, const std::vector<std::string>& fields, ProviderFlags flags) {
  for (const std::string& name : fields) {
    FieldFlags& field = data_set.field_flags(name);
    field.provider = flags;
    field.required = false;
  }
}

void SetFlagKey(DataSet& data_set, const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  for (std::size_t i = 0; i < data_set.field_count(); ++i) {
    FieldFlags& field = data_set.field_flags(i);
    const bool key = std::ranges::find(keys, data_set.column(i).name) != keys.end();
    field.provider =
        key ? ProviderFlags{pfInUpdate, pfInWhere, pfInKey} : field.provider.without(pfInWhere);
  }
}

}  // namespace calha
