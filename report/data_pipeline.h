// The rows a report prints: a fixed number of records with named fields, read by position. The
// report screen hands its cached data sets through a thin adapter; tests hand rows built in code.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/value.h"

namespace calha {

class DataPipeline {
 public:
  virtual ~DataPipeline() = default;

  virtual std::size_t record_count() const = 0;
  // The position of the field with this name (letter case ignored), if there is one.
  virtual std::optional<std::size_t> field_index(std::string_view name) const = 0;
  virtual const Value& value(std::size_t record, std::size_t field) const = 0;
  // The record now printing. An adapter over a data set moves its cursor there, so that an event
  // handler reading the data set sees the row the band prints (the lot whose footer prints).
  virtual void go_to(std::size_t record) = 0;
};

}  // namespace calha
