// The pictures of one printed report, page n as NAME-n.png beside the asked NAME.png: every page
// is written under a temporary name of its own and the set takes its names only when the last
// page is written, so a failed or killed run leaves the earlier set as it was. Pages an earlier,
// longer run left beyond the new last page are then removed, so no page of another report stays
// beside the new ones looking like part of it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/replacing_file.h"

namespace calha {

class PictureSet {
 public:
  // Makes page 1's file at once: a place that cannot be written fails before any work. Throws
  // FileError.
  explicit PictureSet(std::string asked);

  std::string page_file(int number) const;
  std::size_t pages() const { return written_; }

  // Pages come in order from 1. Throws FileError.
  void write_page(int number, std::string_view png);
  // Renames every page into place, then removes NAME-(n+1).png, NAME-(n+2).png, … up to the first
  // number missing. Throws FileError.
  void commit();

 private:
  std::string asked_;
  std::vector<std::unique_ptr<ReplacingFile>> files_;
  std::size_t written_ = 0;
};

}  // namespace calha
