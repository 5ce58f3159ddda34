// A file written for a person (a report, a picture, a database) that takes its name only when it
// is complete: the bytes go to a new file beside the target, made under a random name no other
// run can hold, and a rename puts it in the target's place in one step. A failed or killed run
// never leaves a cut file under the target's name nor loses the file it would have replaced.
#pragma once

#include <string>
#include <string_view>

#include "core/file_error.h"
#include "core/native_file.h"

namespace calha {

class ReplacingFile {
 public:
  // Looks at the target before any work is done, and makes the temporary file beside it: a folder
  // in the target's place, a missing folder or one that cannot be written fails here. A symbolic
  // link is written through: the file it names is the one replaced, the link stays. The new file
  // takes the replaced file's permissions; a file made anew gets what the process's umask allows.
  // Throws FileError.
  explicit ReplacingFile(const std::string& target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Removes the temporary file unless commit() put it in the target's place.
  ~ReplacingFile();

  // The file that commit() replaces: the asked one, or the file its links name.
  const std::string& target() const { return target_; }
  // The temporary file, made empty, for writers that open a file by name (SQLite); its name is
  // "NAME.<8 hex digits>.partial", NAME cut where that would make it longer than the target's
  // own name allows.
  const std::string& temporary() const { return temporary_; }

  // Buffered; throws FileError with the system's reason.
  void write(std::string_view bytes);
  // Writes what is buffered, puts the bytes on the disk, gives the file the replaced one's
  // permissions and closes it; for a set of files that take their names together, whose open
  // files would otherwise pile up. Throws FileError.
  void complete();
  // Completes the file and renames it over the target. Throws FileError.
  void commit();

 private:
  void flush();

  std::string target_, temporary_;
  native_file::Existing replaced_;
  native_file::Handle file_ = 0;
  bool open_ = false, committed_ = false;
  std::string buffer_;
};

// Removes a file written earlier; false when it was not there. Throws FileError.
bool remove_written_file(const std::string& path);

}  // namespace calha
