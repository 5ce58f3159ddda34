// The fixed records as constant tables, inserted in foreign-key order. Codes and descriptions are
// the plant's own: SIF numbers, line descriptions and reason codes are made up but shaped like a
// Brazilian federal-inspection plant's.
#include "plantdb/reference_data.h"

#include <sstream>
#include <string_view>

#include "plantdb/company_logo.h"
#include "plantdb/sample_names.h"
#include "plantdb/sqlite_statement.h"

namespace calha {
namespace {

// Each entry becomes one company row and one ReferenceCompany. The share weights the company in
// the day's animals, buying_states is a space-separated list that words() splits, and primary and
// accent are read only when logo is true.
struct CompanyRecord {
  int code;
  const char* name;
  const char* trade_name;
  // The root and branch are joined by format_cnpj into the CNPJ column. Companies 1 and 10 share a
  // root and differ only in branch, 1 and 2.
  std::uint32_t cnpj_root;
  int cnpj_branch;
  const char* sif;
  const char* town;
  const char* state;
  bool logo;
  Rgb primary, accent;
  int share;
  const char* buying_states;
};

// The codes are 1, 2, 3 and 10, not array positions, and lines find their company by code. Code 10
// has share 0, no sif, an empty buying_states and no entry in kLines, so it gets no slaughter
// lines and no animals.
constexpr CompanyRecord kCompanies[] = {
    {1,
     "Frigorífico Rio Claro S.A.",
     "Frigorífico Rio Claro",
     34512876,
     1,
     "2375",
     "Barra do Garças",
     "MT",
     true,
     {31, 92, 46},
     {212, 160, 23},
     55,
     "MT GO TO"},
    {2,
     "Frigorífico Serra Dourada Ltda.",
     "Serra Dourada",
     20987314,
     1,
     "4412",
     "Campo Grande",
     "MS",
     true,
     {139, 26, 26},
     {232, 192, 122},
     30,
     "MS SP MT"},
    {3,
     "Carnes Vale do Tocantins Ltda.",
     "Vale do Tocantins",
     17320458,
     1,
     "1908",
     "Araguaína",
     "TO",
     false,
     {},
     {},
     15,
     "TO PA GO"},
    {10,
     "Rio Claro Comercial Exportadora Ltda.",
     "Rio Claro Exportadora",
     34512876,
     2,
     nullptr,
     "São Paulo",
     "SP",
     false,
     {},
     {},
     0,
     ""},
};

// The company field holds a kCompanies code. Process "M" marks a slaughter line, and the share
// weights the line within its company. A nullptr sif or place is stored as empty text.
struct LineRecord {
  int company;
  const char* description;
  const char* process;
  bool active;
  const char* sif;
  const char* place;
  int share;
};

constexpr LineRecord kLines[] = {
    {1, "Abate Bovinos - Linha 1", "M", true, nullptr, nullptr, 60},
    {1, "Abate Bovinos - Linha 2", "M", true, "2375", "Barra do Garças - Sala de Abate 2", 40},
    {1, "Abate Bovinos - Linha 3 (desativada)", "M", false, nullptr, nullptr, 0},
    {1, "Desossa", "D", true, nullptr, nullptr, 0},
    {2, "Abate Bovinos", "M", true, nullptr, "Unidade Campo Grande", 100},
    {2, "Miúdos", "V", true, nullptr, nullptr, 0},
    {3, "Abate", "M", true, "1908", "Araguaína-TO", 100},
    {3, "Abate - Linha Antiga", "M", false, nullptr, nullptr, 0},
};

// The code is the SIGLA that destinations and recorded anomalies refer to. anomaly_share and
// document_share are weights for the day generator's draws of inspection findings and document
// reasons. trough is written to VISIB_CALHA, and a nullptr label is stored as empty text.
struct ReasonRecord {
  const char* code;
  int number;
  const char* description;
  const char* label;
  const char* visibility;
  int trough;
  int anomaly_share;
  int document_share;
  const char* inspection_point;
};

// Every code named in kDestinations' lists has a row here. SDI and IDA have zero in both weights;
// they reach slaughter records only through the day generator's disqualification check, which
// returns them from the missing-document and age flags.
constexpr ReasonRecord kReasons[] = {
    {"CON", 11, "Contusão", nullptr, "P", 1, 30, 0, "Linha F - Carcaça"},
    {"ABS", 12, "Abscesso", nullptr, "P", 1, 14, 0, "Linha F - Carcaça"},
    {"FRA", 13, "Fratura", nullptr, "P", 1, 4, 0, "Linha F - Carcaça"},
    {"VAC", 14, "Reação vacinal", nullptr, "P", 1, 12, 0, "Linha F - Carcaça"},
    {"CIS", 21, "Cisticercose", "MI", "A", 1, 6, 0, "Linha B - Cabeça"},
    {"TUB", 22, "Lesão sugestiva de tuberculose", "MI", "A", 1, 1, 0, "Linha E - Pulmões"},
    {"HID", 23, "Hidatidose", "MI", "A", 1, 2, 0, "Linha D - Fígado"},
    {"FAS", 24, "Fasciolose", nullptr, "A", 1, 5, 0, "Linha D - Fígado"},
    {"CAR", 31, "Carência de medicamento não cumprida", "MI", "A", 1, 1, 2,
     "Conferência de documentos"},
    {"BRI", 41, "Perda de brinco", "DIF", "I", 1, 3, 0, "Curral de matança"},
    {"DIV", 42, "Divergência de identificação", "DIF", "I", 1, 2, 3, "Conferência de documentos"},
    {"DOC", 43, "DIA ou GTA irregular", "DIF", "I", 1, 0, 5, "Conferência de documentos"},
    {"SDI", 44, "Animal sem DIA", "DIF", "I", 1, 0, 0, "Conferência de documentos"},
    {"ERA", 45, "Permanência inferior a 90 dias na ERAS", "DIF", "A", 1, 0, 4,
     "Conferência de documentos"},
    {"IDA", 51, "Idade acima de 36 meses", nullptr, "P", 0, 0, 0, "Cronologia dentária"},
    {"PH", 52, "pH acima de 5,8", nullptr, "I", 0, 5, 0, "Câmara fria"},
    {"GOR", 53, "Acabamento de gordura insuficiente", nullptr, "P", 0, 4, 0, "Tipificação"},
};

// A nullptr classification is stored as empty text and makes the destination untraced.
// disqualifying and listed are space-separated reason codes.
struct DestinationRecord {
  const char* code;
  const char* description;
  const char* classification;
  const char* type;  // TIPO_DESTINO: 'P' may be picked as an origin, 'I' internal
  int share;
  bool needs_document;
  bool age_limit;
  const char* disqualifying;  // reasons with DESCLASSIFICA = 1
  const char* listed;         // reasons listed with DESCLASSIFICA = 0
};

// The shares add up to 100. MI is the only entry without a classification, so its animals never
// get EX or NE. HILTON is the only one with an age limit, and the four destinations classed ERAS
// or SISBOV are the only ones that need a document.
constexpr DestinationRecord kDestinations[] = {
    {"UE", "União Europeia", "ERAS", "P", 25, true, false, "CIS TUB HID CAR BRI DIV DOC SDI ERA PH",
     "CON ABS FRA VAC FAS GOR"},
    {"HILTON", "Cota Hilton", "ERAS", "P", 10, true, true,
     "CIS TUB HID CAR BRI DIV DOC SDI ERA PH IDA", "CON ABS FRA VAC FAS GOR"},
    {"CHINA", "China", "SISBOV", "P", 25, true, false, "CIS TUB HID CAR BRI DIV DOC SDI",
     "CON ABS PH ERA"},
    {"CHILE", "Chile", "SISBOV", "P", 10, true, false, "CIS TUB HID CAR DOC SDI", "BRI DIV"},
    {"EXP", "Exportação - Demais Mercados", "GERAL", "P", 10, false, false, "TUB CAR DOC", "CIS"},
    {"MI", "Mercado Interno", nullptr, "I", 20, false, false, "TUB CAR", "CIS HID"},
};

struct AgeRecord {
  const char* description;
  int from_months;
  int to_months;  // 0: no upper bound
};

// Rows are inserted in this order, so data.ages is youngest first and its last id is the
// open-ended class that the day generator treats as over age. The four classes match the four
// weights in its age-share tables.
constexpr AgeRecord kAges[] = {
    {"Até 12 meses", 0, 12},
    {"13 a 24 meses", 13, 24},
    {"25 a 36 meses", 25, 36},
    {"Acima de 36 meses", 37, 0},
};

struct BreedRecord {
  const char* description;
  const char* code;
  int share;
};

// The share weights the draw of a lot's main breed and of the occasional off-breed animal.
constexpr BreedRecord kBreeds[] = {
    {"Nelore", "NEL", 50}, {"Angus x Nelore", "ANX", 15}, {"Brangus", "BRG", 5},
    {"Senepol", "SEN", 3}, {"Tabapuã", "TAB", 3},         {"Guzerá", "GUZ", 2},
    {"Braford", "BRF", 3}, {"Hereford", "HER", 1},        {"Mestiço", "MES", 12},
};

// Splits on whitespace through stream extraction, so runs of spaces are skipped and an empty
// string gives an empty vector. For example, "MT GO TO" gives {"MT", "GO", "TO"}.
std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> list;
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

// Gives the rowid of the latest insert on this connection. Every caller reads it right after its
// own run(), before any other insert, so the id belongs to that row.
std::int64_t last_id(sqlite3* db) { return sqlite3_last_insert_rowid(db); }

// One prepared statement is rebound for each row. data.companies is filled in table order with
// empty slaughter_lines, which insert_lines fills afterwards.
void insert_companies(sqlite3* db, ReferenceData& data) {
  SqliteStatement insert(db, R"(
INSERT INTO "TORVA_FIS.EMPRESA"
  (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, SIF, CIDADE, UF, LOGOTIPO)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8))");
  for (const auto& c : kCompanies) {
    insert.bind_int(1, c.code).bind_text(2, c.name).bind_text(3, c.trade_name);
    insert.bind_text(4, format_cnpj(c.cnpj_root, c.cnpj_branch));
    insert.bind_text(5, c.sif ? c.sif : "").bind_text(6, c.town).bind_text(7, c.state);
    // Companies with a logo get a picture drawn in their two colours and stored as a BMP blob. The
    // others get NULL.
    if (c.logo)
      insert.bind_blob(8, draw_company_logo(c.primary, c.accent).to_bmp());
    else
      insert.bind_null(8);
    insert.run();
    data.companies.push_back({c.code, c.share, words(c.buying_states), {}});
  }
}

// Must run after insert_companies, because it looks up each line's company in data.companies by
// code to attach the new line id.
void insert_lines(sqlite3* db, ReferenceData& data) {
  SqliteStatement insert(db, R"(
INSERT INTO "TORVA_PCP.LINHA_PRODUCAO"
  (CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, ATIVA, SIF, LOCAL_PRODUCAO)
VALUES (?1, ?2, ?3, ?4, ?5, ?6))");
  for (const auto& l : kLines) {
    insert.bind_int(1, l.company).bind_text(2, l.description).bind_text(3, l.process);
    insert.bind_int(4, l.active ? 1 : 0).bind_text(5, l.sif ? l.sif : "");
    // run() here comes before the skip test, so every line is stored and last_id below refers to
    // this line's row.
    insert.bind_text(6, l.place ? l.place : "").run();
    ++data.line_count;
    // Inactive lines and lines of any process but "M" stay in the table but are not offered to the
    // day generator.
    if (!l.active || std::string_view(l.process) != "M") continue;
    // Each code appears once in kCompanies, so exactly the owning company receives the line.
    for (auto& company : data.companies)
      if (company.code == l.company) company.slaughter_lines.push_back({last_id(db), l.share});
  }
}

// The town list comes from sample_towns(). Each town's state_code is kept because the day
// generator puts it into document numbers.
void insert_towns(sqlite3* db, ReferenceData& data) {
  SqliteStatement insert(db, R"(INSERT INTO "TORVA_VEN.CIDADE" (NOME, UF) VALUES (?1, ?2))");
  for (const auto& t : sample_towns()) {
    insert.bind_text(1, t.name).bind_text(2, t.state).run();
    data.towns.push_back({last_id(db), t.state, t.state_code});
  }
}

// data.reasons keeps kReasons' order. The day generator builds its weight vectors in this same
// order, so an index drawn from a weight vector addresses this vector.
void insert_reasons(sqlite3* db, ReferenceData& data) {
  SqliteStatement insert(db, R"(
INSERT INTO "TORVA_PEC.MOTIVO_DESCLASSIFICACAO"
  (SIGLA, CODIGO, DESCRICAO, SIGLA_ETIQUETA, VISIBILIDADE, VISIB_CALHA)
VALUES (?1, ?2, ?3, ?4, ?5, ?6))");
  for (const auto& r : kReasons) {
    insert.bind_text(1, r.code).bind_int(2, r.number).bind_text(3, r.description);
    insert.bind_text(4, r.label ? r.label : "").bind_text(5, r.visibility);
    insert.bind_int(6, r.trough).run();
    data.reasons.push_back({r.code, r.anomaly_share, r.document_share, r.inspection_point});
  }
}

// The parent row is inserted first and its rowid taken into destination before the link rows are
// inserted, since each link insert would move last_id.
void insert_destinations(sqlite3* db, ReferenceData& data) {
  SqliteStatement insert(db, R"(
INSERT INTO "TORVA_PEC.DESTINO_ABATE" (SIGLA, DESCRICAO, CLASSIFICACAO_RASTREABILIDADE, TIPO_DESTINO)
VALUES (?1, ?2, ?3, ?4))");
  SqliteStatement insert_reason(db, R"(
INSERT INTO "TORVA_PEC.DESTINO_ABATE_MOTIVO" (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, DESCLASSIFICA)
VALUES (?1, ?2, ?3))");
  for (const auto& d : kDestinations) {
    insert.bind_text(1, d.code).bind_text(2, d.description);
    insert.bind_text(3, d.classification ? d.classification : "").bind_text(4, d.type).run();
    // traced is set from whether a classification exists, so MI is the only untraced destination.
    ReferenceDestination destination{last_id(db),      d.share,     d.classification != nullptr,
                                     d.needs_document, d.age_limit, {}};
    // Disqualifying codes are stored with DESCLASSIFICA 1 and also kept in the set used for
    // eligibility. Listed codes are stored with 0 and not kept.
    for (const auto& reason : words(d.disqualifying)) {
      insert_reason.bind_int(1, destination.id).bind_text(2, reason).bind_int(3, 1).run();
      destination.disqualifying.insert(reason);
    }
    for (const auto& reason : words(d.listed))
      insert_reason.bind_int(1, destination.id).bind_text(2, reason).bind_int(3, 0).run();
    data.destinations.push_back(std::move(destination));
  }
}

void insert_ages_and_breeds(sqlite3* db, ReferenceData& data) {
  SqliteStatement insert_age(db, R"(
INSERT INTO "TORVA_PEC.IDADE" (DESCRICAO, MESES_INICIAL, MESES_FINAL) VALUES (?1, ?2, ?3))");
  for (const auto& a : kAges) {
    insert_age.bind_text(1, a.description).bind_int(2, a.from_months);
    // A to_months of 0 leaves ?3 without a new binding in this round.
    if (a.to_months) insert_age.bind_int(3, a.to_months);
    insert_age.run();
    data.ages.push_back(last_id(db));
  }
  SqliteStatement insert_breed(
      db, R"(INSERT INTO "TORVA_PEC.RACA" (DESCRICAO, SIGLA) VALUES (?1, ?2))");
  for (const auto& b : kBreeds) {
    insert_breed.bind_text(1, b.description).bind_text(2, b.code).run();
    data.breeds.push_back({last_id(db), b.share});
  }
}

}  // namespace

// Runs in foreign-key order: companies before their lines, and reasons before the destination
// links that name them. No transaction is opened here; generate_sample_day wraps the whole call in
// one.
ReferenceData insert_reference_data(sqlite3* db) {
  ReferenceData data;
  insert_companies(db, data);
  insert_lines(db, data);
  insert_towns(db, data);
  insert_reasons(db, data);
  insert_destinations(db, data);
  insert_ages_and_breeds(db, data);
  return data;
}

}  // namespace calha
