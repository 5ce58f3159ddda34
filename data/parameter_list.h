// An ordered list of named text parameters, names compared without regard to case: the
// connection's settings (Database, User_Name, Password, "DEFAULT COMPANY", ...).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calha {

class ParameterList {
 public:
  using Entry = std::pair<std::string, std::string>;

  // The value under the name; empty when absent.
  std::string value(std::string_view name) const;
  bool contains(std::string_view name) const;
  // Sets the value, adding the entry at the end when it is new. Answers whether anything changed.
  bool set(std::string_view name, std::string_view value);
  // Removes the entry. Answers whether it was there.
  bool remove(std::string_view name);

  const std::vector<Entry>& entries() const { return entries_; }
  friend bool operator==(const ParameterList&, const ParameterList&) = default;

 private:
  std::vector<Entry>::iterator find(std::string_view name);
  std::vector<Entry>::const_iterator find(std::string_view name) const;

  std::vector<Entry> entries_;
};

}  // namespace calha
