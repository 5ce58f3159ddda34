// What a provider needs to know of a field to turn the edits of a cached data set into SQL: which
// statements write it, whether it finds the row, whether it is part of the key, and whether a value
// is required before a row is posted. Kept apart from the column's name and kind, which the drivers
// fill, because only screens that write edits back change them.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace calha {

enum ProviderFlag : std::uint8_t {
  pfInUpdate = 1,  // written by updates and inserts
  pfInWhere = 2,   // takes part in the WHERE clause that finds the row to update or delete
  pfInKey = 4,     // part of the row's key
  pfHidden = 8,
};

class ProviderFlags {
 public:
  constexpr ProviderFlags() = default;
  constexpr ProviderFlags(std::initializer_list<ProviderFlag> flags) {
    for (ProviderFlag f : flags) bits_ |= f;
  }

  constexpr bool contains(ProviderFlag flag) const { return (bits_ & flag) != 0; }
  constexpr ProviderFlags without(ProviderFlag flag) const {
    ProviderFlags r;
    r.bits_ = static_cast<std::uint8_t>(bits_ & ~flag);
    return r;
  }
  constexpr std::uint8_t bits() const { return bits_; }
  friend constexpr bool operator==(ProviderFlags a, ProviderFlags b) = default;

 private:
  std::uint8_t bits_ = 0;
};

// A field's flags as a fetched result gives them: written by updates, part of the WHERE clause,
// no value required.
struct FieldFlags {
  ProviderFlags provider{pfInUpdate, pfInWhere};
  bool required = false;
};

}  // namespace calha
