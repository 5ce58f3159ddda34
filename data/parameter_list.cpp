// The parameter list kept as a vector of pairs in the order they were set, searched linearly with
// an ASCII case-insensitive compare; set reports whether anything changed, for its callers to act.
#include "data/parameter_list.h"

#include <algorithm>

#include "core/text.h"

namespace calha {

std::vector<ParameterList::Entry>::iterator ParameterList::find(std::string_view name) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return iequals_ascii(e.first, name); });
}

std::vector<ParameterList::Entry>::const_iterator ParameterList::find(std::string_view name) const {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return iequals_ascii(e.first, name); });
}

std::string ParameterList::value(std::string_view name) const {
  const auto it = find(name);
  return it == entries_.end() ? std::string() : it->second;
}

bool ParameterList::contains(std::string_view name) const { return find(name) != entries_.end(); }

bool ParameterList::set(std::string_view name, std::string_view value) {
  const auto it = find(name);
  if (it == entries_.end()) {
    entries_.emplace_back(std::string(name), std::string(value));
    return true;
  }
  if (it->second == value) return false;
  it->second = value;
  return true;
}

bool ParameterList::remove(std::string_view name) {
  const auto it = find(name);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

}  // namespace calha
