// The one error type of the data-access layer: a refused connection, a failing statement, a
// missing parameter. Its text is safe to show: it never carries a statement or a password.
#pragma once

#include <stdexcept>
#include <string>

namespace calha {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace calha
