// The one error the Oracle dialect raises: a statement it cannot translate with Oracle's meaning.
// Its message names the construct and the line and column, never the statement's own text or its
// literals, because statements such as SET ROLE carry a password.
#pragma once

#include <stdexcept>
#include <string>

namespace calha::dialect {

class Unsupported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace calha::dialect
