// What the lot and anomaly functions answer, read from the tables in bulk and kept per connection.
// The report calls those functions once per joined row; one look-up statement per row would cost
// more than the report itself. So a miss reads the texts of every lot of the asked lot's day, or
// the anomalies of every animal of the asked animal's lot, and every entry is dropped as soon as
// the database changes (this connection's own changes or another connection's commits). A
// statement kept prepared by the cache would stop the connection from closing: the anomaly
// look-up is prepared by whoever asks and kept as long as the asking statement runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plantdb/sqlite_api.h"
#include "plantdb/sqlite_statement.h"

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

// The statement that reads a lot's anomalies, prepared on its first use.
class AnomalyLookup {
 public:
  SqliteStatement& statement(sqlite3* db);

 private:
  std::unique_ptr<SqliteStatement> statement_;
};

class LookupCache {
 public:
  const LotTexts& lot(sqlite3* db, std::int64_t lot_id);
  // The animal's anomalies in order of record (time, then entry).
  const std::vector<AnomalyReason>& anomalies(sqlite3* db, AnomalyLookup& lookup,
                                              std::int64_t record_id);
  void clear();

 private:
  void drop_if_stale(sqlite3* db);
  void load_day_lots(sqlite3* db, std::int64_t lot_id);
  void load_lot_anomalies(SqliteStatement& query, std::int64_t record_id);

  bool stamped_ = false;
  std::int64_t changes_ = 0;
  unsigned data_version_ = 0;
  std::unordered_map<std::int64_t, LotTexts> lots_;
  std::unordered_map<std::int64_t, std::vector<AnomalyReason>> anomalies_;
};

}  // namespace calha
