// The field's column is looked up once, when it is bound to the pipeline, so printing a record is
// an index into the row; the display text is built in the context's scratch buffer, reused for
// every field of every row instead of a new string each.
#include "report/data_field.h"

#include "report/data_pipeline.h"
#include "report/report_error.h"

namespace calha {

void DataField::bind(const DataPipeline& pipeline) {
  const auto index = pipeline.field_index(field);
  if (!index) {
    throw ReportError("O campo " + field + " de " + name + " não existe nos dados do relatório.");
  }
  index_ = *index;
}

void DataField::print(PrintContext& context) const {
  if (!context.has_record && !without_record) return;
  context.scratch.clear();
  append_display_text(
      context.scratch,
      context.has_record ? context.pipeline->value(context.record, index_) : *without_record,
      format);
  print_text(context, context.scratch);
}

}  // namespace calha
