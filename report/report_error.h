// A layout that does not match its data or breaks the engine's rules: a field the pipeline lacks,
// a second sub-report in one band. The message is for the person who sees the report fail.
#pragma once

#include <stdexcept>

namespace calha {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace calha
