// A field map list keeps its entries by value, in a vector: the key of an entry is its own
// data-set column, so key and entry cannot drift apart, and the list releases what it holds.
#include "integration/field_map_list.h"

#include <utility>

#include "core/text.h"

namespace calha {

FieldMapList::FieldMapList(std::vector<TDeDadosParaJSON> entries) : entries_(std::move(entries)) {}

const TDeDadosParaJSON& FieldMapList::entry(std::size_t position) const {
  return entries_.at(position);
}

const std::string& FieldMapList::key(std::size_t position) const {
  return entry(position).NomeColunaDataSet();
}

std::vector<const TDeDadosParaJSON*> FieldMapList::entries_for(std::string_view column) const {
  std::vector<const TDeDadosParaJSON*> found;
  for (const TDeDadosParaJSON& e : entries_) {
    if (iequals_ascii(e.NomeColunaDataSet(), column)) found.push_back(&e);
  }
  return found;
}

}  // namespace calha
