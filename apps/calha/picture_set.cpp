// The page pictures as a set of replacing files: each page is completed under its temporary name
// as it is written, and only commit renames them all and then removes the stale pages after the
// last, so the set changes at once and only when the whole report was drawn.
#include "apps/calha/picture_set.h"

#include <stdexcept>

#include "report/cairo/png_module.h"

namespace calha {

PictureSet::PictureSet(std::string asked) : asked_(std::move(asked)) {
  files_.push_back(std::make_unique<ReplacingFile>(page_file(1)));
}

std::string PictureSet::page_file(int number) const {
  return png_page_file(asked_, number).string();
}

void PictureSet::write_page(int number, std::string_view png) {
  if (static_cast<std::size_t>(number) != written_ + 1)
    throw std::logic_error("pages come in order: page " + std::to_string(number) + " after " +
                           std::to_string(written_));
  if (files_.size() < static_cast<std::size_t>(number))
    files_.push_back(std::make_unique<ReplacingFile>(page_file(number)));
  ReplacingFile& file = *files_.back();
  file.write(png);
  file.complete();
  written_ = static_cast<std::size_t>(number);
}

void PictureSet::commit() {
  // Without a page of its own the set would take away the old pages and put none in their place.
  if (!written_) throw std::logic_error("a report without pages");
  for (std::size_t i = 0; i < written_; ++i) files_[i]->commit();
  for (int stale = static_cast<int>(written_) + 1; remove_written_file(page_file(stale)); ++stale) {
  }
}

}  // namespace calha
