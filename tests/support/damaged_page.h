// Damages the SQLite page of a database file that holds a marker, as a failing disk does: the page
// must be an overflow page of a long value (a logo), whose first four bytes name the next page of
// the value; they are made to name a page far past the file's end, so reading the value fails
// with SQLite's "database disk image is malformed". Close every connection to the file first.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace calha::test {

// The marker is looked for once in the file; answers false when it is not there.
inline bool damage_page_holding(const std::string& path, const std::string& marker) {
  std::vector<char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto found = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  if (found == bytes.end() || bytes.size() < 100) return false;
  const unsigned size_field =
      static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
  const std::size_t page_size = size_field == 1 ? 65536 : size_field;
  const std::size_t page_start =
      static_cast<std::size_t>(found - bytes.begin()) / page_size * page_size;
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(page_start));
  file.write("\x7F\xFF\xFF\xF0", 4);
  return static_cast<bool>(file);
}

}  // namespace calha::test
