// Bulk reads behind the lot and anomaly functions. A lot's texts come from its purchase order's
// rancher, farm and town, read together with those of every lot of its day; an animal's anomalies
// are read together with those of every other animal of its lot, since the report asks for them
// lot by lot.
#include "plantdb/lookup_cache.h"

#include "plantdb/sqlite_statement.h"

namespace calha {
namespace {

// Keeps the memory of a connection that walks through years of records bounded.
constexpr std::size_t kMaxEntries = 500'000;

// Every lot of the asked lot's day.
constexpr const char* kDayLotsSql = R"(
SELECT l.ID_LOTE_ABATE, p.NOME, f.DESCRICAO, c.NOME, c.UF
  FROM "TORVA_PEC.LOTE_ABATE" l
  JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO
  LEFT JOIN "TORVA_VEN.ENTIDADE" p ON p.ID_ENTIDADE = o.ID_ENTIDADE_PECUARISTA
  LEFT JOIN "TORVA_PEC.PROPRIEDADE_RURAL" f ON f.ID_PROPRIEDADE_RURAL = o.ID_PROPRIEDADE_RURAL
  LEFT JOIN "TORVA_VEN.CIDADE" c ON c.ID_CIDADE = f.ID_CIDADE
 WHERE l.DATA = (SELECT DATA FROM "TORVA_PEC.LOTE_ABATE" WHERE ID_LOTE_ABATE = ?1))";

// Every animal of the asked animal's lot (every animal has one), each with its anomalies; animals
// without any come back once with NULL reason columns.
constexpr const char* kAnomaliesSql = R"(
SELECT r.ID_REGISTRO_ABATE, m.CODIGO, m.DESCRICAO, m.VISIB_CALHA
  FROM "TORVA_PEC.REGISTRO_ABATE" r
  LEFT JOIN "TORVA_PEC.HISTORICO_ANOMALIA" h ON h.ID_REGISTRO_ABATE = r.ID_REGISTRO_ABATE
  LEFT JOIN "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" m ON m.SIGLA = h.MOTIVO_DESCLASSIFICACAO
 WHERE r.ID_LOTE_ABATE = (SELECT ID_LOTE_ABATE FROM "TORVA_PEC.REGISTRO_ABATE"
                           WHERE ID_REGISTRO_ABATE = ?1)
 ORDER BY r.ID_REGISTRO_ABATE, h.DATA_HORA, h.ID_HISTORICO_ANOMALIA)";

std::optional<std::string> non_empty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

SqliteStatement& AnomalyLookup::statement(sqlite3* db) {
  if (!statement_) statement_ = std::make_unique<SqliteStatement>(db, kAnomaliesSql);
  return *statement_;
}

void LookupCache::clear() {
  lots_.clear();
  anomalies_.clear();
}

// The data version tells of other connections' commits only once this connection has started
// reading: a call outside a read transaction (SELECT f(1) without tables) cannot trust it.
void LookupCache::drop_if_stale(sqlite3* db) {
  const std::int64_t changes = sqlite3_total_changes64(db);
  unsigned data_version = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &data_version);
  const bool reading = sqlite3_txn_state(db, "main") != SQLITE_TXN_NONE;
  if (!stamped_ || !reading || changes != changes_ || data_version != data_version_ ||
      lots_.size() + anomalies_.size() > kMaxEntries)
    clear();
  stamped_ = true;
  changes_ = changes;
  data_version_ = data_version;
}

const LotTexts& LookupCache::lot(sqlite3* db, std::int64_t lot_id) {
  drop_if_stale(db);
  auto found = lots_.find(lot_id);
  if (found == lots_.end()) {
    load_day_lots(db, lot_id);
    found = lots_.find(lot_id);
  }
  return found->second;
}

void LookupCache::load_day_lots(sqlite3* db, std::int64_t lot_id) {
  lots_[lot_id];  // an unknown lot, or one without its purchase order, has no texts
  SqliteStatement query(db, kDayLotsSql);
  query.bind_int(1, lot_id);
  while (query.step()) {
    LotTexts& texts = lots_[query.column_int(0)];
    texts.rancher = non_empty(query.column_text(1));
    texts.farm = non_empty(query.column_text(2));
    const auto town = non_empty(query.column_text(3));
    const auto state = non_empty(query.column_text(4));
    if (texts.farm) {
      texts.farm_with_town = *texts.farm;
      if (town) *texts.farm_with_town += " - " + *town + (state ? "/" + *state : "");
    }
  }
}

void LookupCache::load_lot_anomalies(SqliteStatement& query, std::int64_t record_id) {
  anomalies_[record_id];  // an unknown animal has no anomalies either
  query.reset();
  query.bind_int(1, record_id);
  std::vector<AnomalyReason>* list = nullptr;
  std::int64_t current = 0;
  while (query.step()) {
    if (!list || query.column_int(0) != current) {
      current = query.column_int(0);
      list = &anomalies_[current];
      list->clear();
    }
    if (query.is_null(1)) continue;
    list->push_back(
        {query.column_int(1), query.column_text(2).value_or(""), query.column_int(3) == 1});
  }
}

const std::vector<AnomalyReason>& LookupCache::anomalies(sqlite3* db, AnomalyLookup& lookup,
                                                         std::int64_t record_id) {
  drop_if_stale(db);
  auto found = anomalies_.find(record_id);
  if (found == anomalies_.end()) {
    load_lot_anomalies(lookup.statement(db), record_id);
    found = anomalies_.find(record_id);
  }
  return found->second;
}

}  // namespace calha
