// One list of the field map: entries in insertion order, each under its data-set column as key.
// Unsorted, duplicates kept (several entries share the blank key). A key is found by its exact
// characters except that ASCII letters match without regard to case, the way data-set fields are
// found by name; nothing is trimmed, so " " (the blank key) is neither "" nor "  ".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "integration/de_dados_para_json.h"

namespace calha {

class FieldMapList {
 public:
  explicit FieldMapList(std::vector<TDeDadosParaJSON> entries);

  std::size_t size() const { return entries_.size(); }
  // Positions count from 0; a position past the end throws std::out_of_range.
  const TDeDadosParaJSON& entry(std::size_t position) const;
  const std::string& key(std::size_t position) const;

  // Every entry under this key, in list order; empty when there is none.
  std::vector<const TDeDadosParaJSON*> entries_for(std::string_view column) const;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<TDeDadosParaJSON> entries_;
};

}  // namespace calha
