// The base form's two operations on the update flags of a cached data set's fields, offered to
// screens that apply their edits back to the database: SetFlagField gives named fields one set of
// flags, SetFlagKey makes named fields the key by which updates and deletes find the row.
#pragma once

#include <string>
#include <vector>

#include "data/data_set.h"
#include "data/field_flags.h"

namespace calha {

// Each named field, in order, gets exactly these flags and loses its required flag. A name the data
// set lacks fails with the data layer's field-not-found error once the names before it are done.
void SetFlagField(DataSet& data_set, const std::vector<std::string>& fields, ProviderFlags flags);

// Nothing with no names. Otherwise every field named in keys (exact comparison) gets exactly
// {pfInUpdate, pfInWhere, pfInKey}, and every other field keeps its flags less pfInWhere.
void SetFlagKey(DataSet& data_set, const std::vector<std::string>& keys);

}  // namespace calha
