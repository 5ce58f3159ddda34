// A thin adapter: every read goes through the data set's own cursor rather than its rows, at the
// cost of a move per value, so that the screen's handlers and the report always agree on the row.
#include "reports/calha/data_set_pipeline.h"

namespace calha {

std::size_t DataSetPipeline::record_count() const {
  return data_set_.active() ? data_set_.record_count() : 0;
}

std::optional<std::size_t> DataSetPipeline::field_index(std::string_view name) const {
  return data_set_.field_index(name);
}

const Value& DataSetPipeline::value(std::size_t record, std::size_t field) const {
  data_set_.go_to(record);
  return data_set_.field(field);
}

void DataSetPipeline::go_to(std::size_t record) { data_set_.go_to(record); }

}  // namespace calha
