// What the lot and anomaly functions answer, read from the tables in bulk and kept per connection.
// The report calls those functions once per joined row; one look-up statement per row would cost
// more than the report itself, and a statement kept prepared between calls would stop the
// connection from closing. So a miss reads the whole lot at once, and every entry is dropped as
// soon as the database changes (this connection's own changes or another connection's commits).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plantdb/sqlite_api.h"

namespace calha {

// The texts of one slaughter lot, from its purchase order.
struct LotTexts {
  std::optional<std::string> rancher;         // NOME_PECUARISTA_LOTE
  std::optional<std::string> farm;            // PROPRIEDADE_RURAL_LOTE
  std::optional<std::string> farm_with_town;  // PROPRIEDADE_RURAL_LOTE_CIDADE
};

// One anomaly recorded for an animal, with what its reason says about it.
struct AnomalyReason {
  std::int64_t code = 0;         // MOTIVO_DESCLASSIFICACAO.CODIGO
  std::string description;       // MOTIVO_DESCLASSIFICACAO.DESCRICAO
  bool shown_at_trough = false;  // MOTIVO_DESCLASSIFICACAO.VISIB_CALHA = 1
};

class LookupCache {
 public:
  const LotTexts& lot(sqlite3* db, std::int64_t lot_id);
  // The animal's anomalies in order of record (time, then entry).
  const std::vector<AnomalyReason>& anomalies(sqlite3* db, std::int64_t record_id);
  void clear();

 private:
  void drop_if_stale(sqlite3* db);
  void load_lot_anomalies(sqlite3* db, std::int64_t record_id);

  bool stamped_ = false;
  std::int64_t changes_ = 0;
  unsigned data_version_ = 0;
  std::unordered_map<std::int64_t, LotTexts> lots_;
  std::unordered_map<std::int64_t, std::vector<AnomalyReason>> anomalies_;
};

}  // namespace calha
