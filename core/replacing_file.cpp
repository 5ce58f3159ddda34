// The rules of an output file, the same on every platform; native_file does the system calls.
// The temporary name is random and made exclusively, so a name left by a killed run, or taken by
// another run at the same moment, only means another draw.
#include "core/replacing_file.h"

#include <filesystem>
#include <random>

namespace calha {
namespace {

// The longest file name the file systems we write to keep (ext4, NTFS, FAT's long names).
constexpr std::size_t kLongestName = 255;
constexpr int kDraws = 16;

std::string random_tag(std::random_device& random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tag;
  for (std::uint32_t bits = random(), i = 0; i < 8; ++i, bits >>= 4) tag += kHex[bits & 15];
  return tag;
}

// Paths are UTF-8 text inside; a narrow std::filesystem::path would read them in the ANSI code
// page on Windows.
std::filesystem::path as_path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string as_text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// "NAME.1f2e3d4c.partial" beside the target; a NAME too long for that is cut (never inside a
// UTF-8 character) so the temporary name is no longer than the target's: where one fits, both do.
std::string temporary_beside(const std::string& target, const std::string& tag) {
  const std::filesystem::path path = as_path(target);
  std::string name = as_text(path.filename());
  const std::string suffix = "." + tag + ".partial";
  if (name.size() + suffix.size() > kLongestName) {
    std::size_t keep = name.size() > suffix.size() ? name.size() - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return as_text(path.parent_path() / as_path(name + suffix));
}

[[noreturn]] void fail(const char* action, const std::string& path, int error) {
  throw FileError(std::string(action) + " " + path + ": " + native_file::reason(error));
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) {
  if (const int error = native_file::final_target(target, target_))
    fail("não foi possível gravar", target, error);
  if (const int error = native_file::look_at(target_, replaced_))
    fail("não foi possível gravar", target_, error);
  if (replaced_.folder) throw FileError("não foi possível gravar " + target_ + ": é uma pasta");
  std::random_device random;
  for (int draw = 0; draw < kDraws; ++draw) {
    temporary_ = temporary_beside(target_, random_tag(random));
    const int error = native_file::create_new(temporary_, replaced_, file_);
    if (!error) {
      open_ = true;
      return;
    }
    if (!native_file::name_taken(error) || draw + 1 == kDraws)
      fail("não foi possível criar", temporary_, error);
  }
}

ReplacingFile::~ReplacingFile() {
  if (open_) native_file::close(file_);
  if (!committed_) native_file::remove(temporary_);
}

void ReplacingFile::write(std::string_view bytes) {
  static constexpr std::size_t kBuffered = 64 * 1024;
  if (buffer_.size() + bytes.size() > kBuffered) flush();
  if (bytes.size() >= kBuffered) {
    if (const int error = native_file::write_all(file_, bytes))
      fail("não foi possível gravar", target_, error);
    return;
  }
  buffer_ += bytes;
}

void ReplacingFile::flush() {
  if (const int error = native_file::write_all(file_, buffer_))
    fail("não foi possível gravar", target_, error);
  buffer_.clear();
}

void ReplacingFile::complete() {
  if (!open_) return;
  flush();
  if (const int error = native_file::sync(file_, replaced_))
    fail("não foi possível gravar", target_, error);
  native_file::close(file_);
  open_ = false;
}

void ReplacingFile::commit() {
  complete();
  if (const int error = native_file::replace(temporary_, target_, replaced_))
    fail("não foi possível substituir", target_, error);
  committed_ = true;
}

bool remove_written_file(const std::string& path) {
  const int error = native_file::remove(path);
  if (native_file::name_missing(error)) return false;
  if (error)
    throw FileError("não foi possível remover " + path + ": " + native_file::reason(error));
  return true;
}

}  // namespace calha
