// The failure of a file the program writes for a person. Its message is whole and in Portuguese:
// what could not be done, the file it could not be done to, and the system's reason, so that a
// person can act on it without reading a log.
#pragma once

#include <stdexcept>

namespace calha {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace calha
