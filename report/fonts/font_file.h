// A font file's bytes, read without copying them about: mapped read-only where the platform maps
// files (the pages a face's tables and outlines occupy are read in as the layout, the subsetter or
// the rasteriser touch them, so outlines no text uses cost no memory), and elsewhere read in one
// read of the file's exact size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace calha {

class FontFile {
 public:
  // Throws FontError when the file cannot be opened or read.
  static std::shared_ptr<const FontFile> read(const std::filesystem::path& file);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  FontFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace calha
