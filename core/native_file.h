// The few file-system calls an output file needs, declared once and implemented once per platform
// (native_file_posix.cpp, native_file_windows.cpp: CMake builds the one that fits), so that the
// rules of ReplacingFile stay platform-free. Each call answers 0 or the system's error code, which
// reason() words in Portuguese; the messages themselves are ReplacingFile's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calha::native_file {

// What a path names now.
struct Existing {
  bool exists = false;
  bool folder = false;
  unsigned mode = 0;  // permission bits where the platform has them
};

// Fills `found`; a path that names nothing (its folder missing included) is no error.
int look_at(const std::string& path, Existing& found);

// The file a path names once its symbolic links are followed; a link to a file not made yet names
// that file.
int final_target(const std::string& path, std::string& target);

using Handle = std::intptr_t;

// Makes a new file, refusing a name anything has already (the answer is then name_taken()), with
// no permission the replaced file lacks.
int create_new(const std::string& path, const Existing& replaced, Handle& file);
bool name_taken(int error);
int write_all(Handle file, std::string_view bytes);
// Puts the bytes on the disk and gives the file what the platform keeps of the replaced file's
// permissions.
int sync(Handle file, const Existing& replaced);
void close(Handle file);
// Puts the file `from` in the place of `to` in one step.
int replace(const std::string& from, const std::string& to, const Existing& replaced);
// Removes a file; a file that is not there is name_missing().
int remove(const std::string& path);
bool name_missing(int error);

// The system's reason for an error code, in Portuguese ("não há espaço livre no disco").
std::string reason(int error);

}  // namespace calha::native_file
