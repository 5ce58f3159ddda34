// The one error type of the data-access layer: a refused connection, a failing statement, a
// missing parameter. Its text is safe to show: it never carries a statement or a password, and
// a long name a database repeats in its message is cut to an excerpt.
#pragma once

#include <stdexcept>
#include <string>

#include "core/text.h"

namespace calha {

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& what) : std::runtime_error(shown_message(what)) {}
};

}  // namespace calha
