// A cached data set as a report pipeline. The report reads records by position; the adapter moves
// the data set's cursor to the record asked for, so that a handler reading the data set while a
// band prints (the lot footer reading ID_LOTE_ABATE of cds_Relatorio) sees that band's row. A
// closed data set has no records.
#pragma once

#include "data/data_set.h"
#include "report/data_pipeline.h"

namespace calha {

class DataSetPipeline : public DataPipeline {
 public:
  explicit DataSetPipeline(DataSet& data_set) : data_set_(data_set) {}

  std::size_t record_count() const override;
  std::optional<std::size_t> field_index(std::string_view name) const override;
  // Moves the cursor to the record: reading is a cursor move, as it is for the data set itself.
  const Value& value(std::size_t record, std::size_t field) const override;
  void go_to(std::size_t record) override;

 private:
  DataSet& data_set_;
};

}  // namespace calha
