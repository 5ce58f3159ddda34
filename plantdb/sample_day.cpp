// The day is planned line by line: each slaughter line gets its share of the animals, split into
// purchase orders of a few truckloads (a large order sometimes into two lots); each company's lots
// are then numbered in the order its lines take them, and every line counts its own slaughter
// order. Eligibility of an animal follows from its lot's destination: a missing or disqualified
// document, an age over the destination's limit or a disqualifying anomaly make it "NE".
#include "plantdb/sample_day.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plantdb/reference_data.h"
#include "plantdb/sample_names.h"
#include "plantdb/split_mix64.h"
#include "plantdb/sqlite_statement.h"
#include "plantdb/sqlite_transaction.h"

namespace calha {
namespace {

// Dates are day counts held in doubles, so one minute is 1/1440 of a day and times of day are
// fractions added to day_.
constexpr double kMinute = 1.0 / 1440.0;

// Age classes, youngest first, by sex.
constexpr int kMaleAgeShares[] = {2, 45, 40, 13};
// Both tables are indexed like reference ages, youngest first. For example, a female lands in the
// oldest, over-age class with weight 40 of 100.
constexpr int kFemaleAgeShares[] = {1, 20, 39, 40};

// Splits total by weights with the largest-remainder rule, ties to the earlier entry.
std::vector<int> allocate(int total, const std::vector<int>& weights) {
  const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
  std::vector<int> parts(weights.size(), 0);
  if (sum == 0) return parts;
  std::vector<std::int64_t> remainders(weights.size());
  int given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // The product is taken in 64 bits, so a large total times a large weight cannot overflow int.
    const std::int64_t share = std::int64_t{total} * weights[i];
    parts[i] = static_cast<int>(share / sum);
    remainders[i] = share % sum;
    given += parts[i];
  }
  std::vector<std::size_t> order(weights.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
  for (std::size_t i = 0; given < total; ++i, ++given) ++parts[order[i % order.size()]];
  return parts;
}

// Pads with zeros to the given width; a longer value prints in full. For example, digits(5, 2) is
// "05" and digits(123, 2) is "123".
std::string digits(std::uint64_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llu", width, static_cast<unsigned long long>(value));
  return text;
}

struct Farm {
  std::int64_t id = 0;
  const ReferenceTown* town = nullptr;  // null: the farm's town is not recorded
};

// entity is the owner, a person or a firm. state comes from the town drawn for the owner; it
// selects known suppliers and is written as the UF of permits.
struct Owner {
  std::int64_t entity = 0;
  std::optional<std::int64_t> rancher;  // the person who deals with the plant
  std::string state;
  std::vector<Farm> farms;
};

// Copied into every lot cut from the order, so the two lots of a split order share one id and one
// destination.
struct Order {
  std::int64_t id = 0;
  const ReferenceDestination* destination = nullptr;
  int state_code = 0;  // of the farm, for the animals' document numbers
};

// line holds the line's rowid, used for nothing but a lot's record; the line's index is passed
// separately when slaughtering.
struct PlannedLot {
  std::int64_t line = 0;
  Order order;
  int animals = 0;
};

// Built by inspect() and read by disqualification(). anomalies may repeat a code, and each entry
// becomes its own anomaly row.
struct Animal {
  std::optional<std::int64_t> document;
  std::optional<std::string> document_reason;  // set when the document is disqualified
  std::vector<std::string> anomalies;
  bool over_age = false;
};

// Meant for a single run() call. All statements are prepared once and rebound for each row. Every
// value comes from one random_ stream, so adding, removing or reordering a draw changes everything
// drawn after it for the same seed.
class SampleDay {
 public:
  // day_ is the slaughter date rounded down to midnight. Receipts, orders and documents are placed
  // before it and slaughter times after it.
  SampleDay(sqlite3* db, const ReferenceData& reference, const SampleDayOptions& options)
      : db_(db),
        reference_(reference),
        random_(options.seed),
        day_(std::floor(options.date.days())),
        total_animals_(options.animals),
        insert_entity_(db, R"(INSERT INTO "TORVA_VEN.ENTIDADE"
            (NOME, TIPO_PESSOA, CPF_CNPJ, ID_CIDADE, PECUARISTA) VALUES (?1, ?2, ?3, ?4, ?5))"),
        insert_farm_(db, R"(INSERT INTO "TORVA_PEC.PROPRIEDADE_RURAL"
            (DESCRICAO, ID_ENTIDADE, ID_CIDADE, INSCRICAO_ESTADUAL, AREA_HECTARES)
            VALUES (?1, ?2, ?3, ?4, ?5))"),
        insert_order_(db, R"(INSERT INTO "TORVA_PEC.ORDEM_COMPRA_GADO"
            (CODIGO_EMPRESA, ID_LINHA_PRODUCAO, ID_ENTIDADE_PROPRIETARIO, ID_ENTIDADE_PECUARISTA,
             ID_PROPRIEDADE_RURAL, NUMERO_ORDEM, DATA_COMPRA, QUANTIDADE, PRECO_ARROBA)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))"),
        insert_receipt_(db, R"(INSERT INTO "TORVA_PEC.RECEBIMENTO_GADO"
            (ID_ORDEM_COMPRA_GADO, DATA_RECEBIMENTO, QUANTIDADE, PLACA_VEICULO)
            VALUES (?1, ?2, ?3, ?4))"),
        insert_permit_(db, R"(INSERT INTO "TORVA_PEC.GTA"
            (ID_RECEBIMENTO_GADO, NUMERO_GTA, SERIE, UF, DATA_EMISSAO, QUANTIDADE)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6))"),
        insert_lot_(db, R"(INSERT INTO "TORVA_PEC.LOTE_ABATE"
            (ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA, NUMERO_LOTE, ID_DESTINO_ABATE, QUANTIDADE)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6))"),
        insert_document_(db, R"(INSERT INTO "TORVA_PEC.DIA"
            (NUMERO_DIA, MOTIVO_DESCLASSIFICACAO, DESCLASSIFICADO, DATA_EMISSAO)
            VALUES (?1, ?2, ?3, ?4))"),
        insert_animal_(db, R"(INSERT INTO "TORVA_PEC.REGISTRO_ABATE"
            (ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA_ABATE, NUMERO_BRINCO, SEXO, ID_IDADE, ID_RACA,
             ID_DIA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, PESO_CARCACA)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11))"),
        insert_anomaly_(db, R"(INSERT INTO "TORVA_PEC.HISTORICO_ANOMALIA"
            (ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO, DATA_HORA, PONTO_INSPECAO)
            VALUES (?1, ?2, ?3, ?4))") {
    // NUMERO_ORDEM starts at a random base and rises by one per order, so a day's orders carry
    // consecutive numbers.
    order_number_ = 20000 + static_cast<std::int64_t>(random_.below(60000));
    // The serial moves up by 1 to 3 for each document, so document numbers within a day rise and
    // never repeat.
    document_serial_ = 100'000'000 + random_.below(700'000'000);
    // The weight vectors are parallel to the reference vectors, so an index from random_.weighted
    // addresses the matching reference entry.
    for (const auto& r : reference_.reasons) {
      anomaly_shares_.push_back(r.anomaly_share);
      document_shares_.push_back(r.document_share);
    }
    for (const auto& d : reference_.destinations) destination_shares_.push_back(d.share);
    for (const auto& b : reference_.breeds) breed_shares_.push_back(b.share);
  }

  SampleDaySummary run() {
    std::vector<const ReferenceCompany*> companies;
    std::vector<const ReferenceLine*> lines;
    std::vector<int> weights;
    for (const auto& company : reference_.companies)
      for (const auto& line : company.slaughter_lines) {
        companies.push_back(&company);
        lines.push_back(&line);
        // Worked example: 55×60 = 3300 and 55×40 = 2200 for company 1, 30×100 = 3000 for company 2
        // and 15×100 = 1500 for company 3. These add up to 10000, so 1000 animals split into 330,
        // 220, 300 and 150.
        weights.push_back(company.share * line.share);
      }
    const std::vector<int> quotas = allocate(total_animals_, weights);
    line_sequence_.assign(lines.size(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
      line_interval_.push_back(quotas[i] ? std::min(kMinute, 17.0 / 24.0 / quotas[i]) : 0.0);

    SampleDaySummary summary;
    // Every line of a company is planned, with its orders, receipts and permits inserted, before
    // that company's lots are slaughtered. Then the next company starts.
    for (const auto& company : reference_.companies) {
      std::vector<std::vector<PlannedLot>> lots_by_line;
      std::vector<std::size_t> line_index;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (companies[i] != &company) continue;
        lots_by_line.push_back(plan_line(company, *lines[i], quotas[i]));
        line_index.push_back(i);
      }
      summary.lots += slaughter_company_lots(lots_by_line, line_index);
    }
    // Counts every company, including those that slaughtered nothing.
    summary.companies = static_cast<int>(reference_.companies.size());
    summary.lines = reference_.line_count;
    summary.animals = total_animals_;
    return summary;
  }

 private:
  // --- people and farms ---------------------------------------------------------------------

  std::string person_name() {
    // About 85% of names come from the male list. A second given name is added only when the draw
    // differs from the first.
    const auto names = random_.chance(0.85) ? sample_male_names() : sample_female_names();
    std::string name = random_.pick(names);
    if (random_.chance(0.3)) {
      const std::string second = random_.pick(names);
      if (second != name) name += " " + second;
    }
    if (random_.chance(0.6)) name += std::string(" ") + random_.pick(sample_surnames());
    return name + " " + random_.pick(sample_surnames());
  }

  std::string firm_name() {
    const std::string surname = random_.pick(sample_surnames());
    switch (random_.below(4)) {
      case 0:
        return "Agropecuária " + surname + " Ltda.";
      case 1:
        return surname + " & " + random_.pick(sample_surnames()) + " Pecuária Ltda.";
      case 2:
        return std::string("Fazendas Reunidas ") + random_.pick(sample_farm_names()) + " Ltda.";
      default:
        return std::string("Agropecuária ") + random_.pick(sample_farm_names()) + " S.A.";
    }
  }

  // Collects the towns whose state is in the list and picks one uniformly.
  const ReferenceTown& town_in(const std::vector<std::string>& states) {
    std::vector<const ReferenceTown*> towns;
    for (const auto& t : reference_.towns)
      if (std::find(states.begin(), states.end(), t.state) != states.end()) towns.push_back(&t);
    return *towns[random_.below(towns.size())];
  }

  // Person rows get TIPO_PESSOA "F", a CPF and PECUARISTA 1.
  std::int64_t insert_person(const ReferenceTown& town) {
    insert_entity_.bind_text(1, person_name()).bind_text(2, "F");
    insert_entity_.bind_text(3,
                             format_cpf(static_cast<std::uint32_t>(random_.below(1'000'000'000))));
    insert_entity_.bind_int(4, town.id).bind_int(5, 1).run();
    return sqlite3_last_insert_rowid(db_);
  }

  // Firm rows get TIPO_PESSOA "J", a CNPJ with branch 1 and PECUARISTA 0.
  std::int64_t insert_firm(const ReferenceTown& town) {
    insert_entity_.bind_text(1, firm_name()).bind_text(2, "J");
    insert_entity_.bind_text(
        3, format_cnpj(static_cast<std::uint32_t>(random_.between(10'000'000, 99'999'999)), 1));
    insert_entity_.bind_int(4, town.id).bind_int(5, 0).run();
    return sqlite3_last_insert_rowid(db_);
  }

  Farm insert_farm(const Owner& owner, const ReferenceTown& town) {
    std::string name = std::string("Fazenda ") + random_.pick(sample_farm_names());
    if (random_.chance(0.1)) name += " II";
    // About 3% of farms are stored without a town: ?3 gets no new binding, and the Farm keeps a
    // null town, which later sets the order's state code.
    const ReferenceTown* recorded = random_.chance(0.03) ? nullptr : &town;
    insert_farm_.bind_text(1, name).bind_int(2, owner.entity);
    if (recorded) insert_farm_.bind_int(3, recorded->id);
    insert_farm_.bind_text(4, digits(random_.below(1'000'000'000), 9));
    // The area is drawn in hundredths, so it runs from 150.00 to 12000.00 hectares.
    insert_farm_.bind_real(5, random_.between(15'000, 1'200'000) / 100.0).run();
    return {sqlite3_last_insert_rowid(db_), recorded};
  }

  // Returns a reference into owners_, so the caller must use it before the next new_owner call
  // adds to the vector.
  Owner& new_owner(const std::vector<std::string>& states) {
    const ReferenceTown& town = town_in(states);
    Owner owner;
    owner.state = town.state;
    // About 75% of owners are people who deal with the plant themselves. The rest are firms with a
    // separate person as rancher, inserted in the same town.
    if (random_.chance(0.75)) {
      owner.entity = insert_person(town);
      owner.rancher = owner.entity;
    } else {
      owner.entity = insert_firm(town);
      owner.rancher = insert_person(town);
    }
    owner.farms.push_back(insert_farm(owner, town));
    owners_.push_back(std::move(owner));
    return owners_.back();
  }

  // Most orders come from a new supplier; some from one the plant already bought from.
  std::pair<Owner*, Farm> supplier(const std::vector<std::string>& states) {
    std::vector<std::size_t> known;
    for (std::size_t i = 0; i < owners_.size(); ++i)
      if (std::find(states.begin(), states.end(), owners_[i].state) != states.end())
        known.push_back(i);
    if (known.empty() || !random_.chance(0.3)) {
      Owner& owner = new_owner(states);
      return {&owner, owner.farms.front()};
    }
    Owner& owner = owners_[known[random_.below(known.size())]];
    if (random_.chance(0.2)) owner.farms.push_back(insert_farm(owner, town_in({owner.state})));
    return {&owner, owner.farms[random_.below(owner.farms.size())]};
  }

  // --- purchase orders, receipts, permits ------------------------------------------------

  std::string plate() {
    // Three letters, a digit, a letter and two digits.
    std::string text;
    for (int i = 0; i < 3; ++i) text += static_cast<char>('A' + random_.below(26));
    text += static_cast<char>('0' + random_.below(10));
    text += static_cast<char>('A' + random_.below(26));
    text += digits(random_.below(100), 2);
    return text;
  }

  void insert_receipts(std::int64_t order, int animals, const std::string& state) {
    static constexpr int kReceiptShares[] = {70, 22, 8};
    // One to three receipts, weighted 70/22/8 and capped at animals/5 but at least 1. For example,
    // 12 animals allow at most 2 receipts, split 6 and 6.
    const int receipts =
        std::min(static_cast<int>(random_.weighted(kReceiptShares)) + 1, std::max(1, animals / 5));
    const std::vector<int> sizes = allocate(animals, std::vector<int>(receipts, 1));
    for (int size : sizes) {
      // About 20% of trucks arrive on the slaughter day within its first five hours. The rest
      // arrive the day before, between 05:00 and 22:00.
      const double arrival = random_.chance(0.2)
                                 ? day_ + random_.between(0, 300) * kMinute
                                 : day_ - 1 + random_.between(5 * 60, 22 * 60) * kMinute;
      insert_receipt_.bind_int(1, order).bind_real(2, arrival).bind_int(3, size);
      insert_receipt_.bind_text(4, plate()).run();
      const std::int64_t receipt = sqlite3_last_insert_rowid(db_);
      static constexpr int kPermitShares[] = {4, 81, 15};
      // Zero, one or two permits, weighted 4/81/15 and capped at the receipt's size. Zero leaves
      // the receipt without a permit.
      const int permits = std::min(static_cast<int>(random_.weighted(kPermitShares)), size);
      if (permits == 0) continue;
      for (int part : allocate(size, std::vector<int>(permits, 1))) {
        insert_permit_.bind_int(1, receipt)
            .bind_text(2, digits(random_.between(100000, 999999), 6));
        insert_permit_.bind_text(3, std::string(1, static_cast<char>('A' + random_.below(5))));
        insert_permit_.bind_text(4, state);
        // A permit is issued on the arrival's date or up to two days before it.
        insert_permit_.bind_real(5, std::floor(arrival) - random_.between(0, 2)).bind_int(6, part);
        insert_permit_.run();
      }
    }
  }

  Order insert_order(const ReferenceCompany& company, const ReferenceLine& line, int animals) {
    auto [owner, farm] = supplier(company.buying_states);
    Order order;
    // The destination is drawn once per order, so every lot cut from the order goes to the same
    // market.
    order.destination = &reference_.destinations[random_.weighted(destination_shares_)];
    // The state code comes from the farm's town; a farm without a town gets a fixed 51.
    order.state_code = farm.town ? farm.town->state_code : 51;
    insert_order_.bind_int(1, company.code).bind_int(2, line.id).bind_int(3, owner->entity);
    // About 10% of orders leave the rancher column without a new binding, even when the owner has
    // one.
    if (owner->rancher && !random_.chance(0.1)) insert_order_.bind_int(4, *owner->rancher);
    insert_order_.bind_int(5, farm.id).bind_int(6, order_number_++);
    // Purchase dates fall 2 to 20 days before slaughter, and prices run from 275.00 to 330.00 per
    // arroba.
    insert_order_.bind_real(7, day_ - random_.between(2, 20)).bind_int(8, animals);
    insert_order_.bind_real(9, random_.between(27'500, 33'000) / 100.0).run();
    order.id = sqlite3_last_insert_rowid(db_);
    // Permits take the owner's state, not the farm's.
    insert_receipts(order.id, animals, owner->state);
    return order;
  }

  // A line's share of the day as purchase orders of a few truckloads, in arrival order.
  std::vector<PlannedLot> plan_line(const ReferenceCompany& company, const ReferenceLine& line,
                                    int animals) {
    std::vector<PlannedLot> lots;
    while (animals > 0) {
      int size = std::min(animals, random_.between(12, 90));
      if (animals - size < 8) size = animals;  // no stray handful at the end of the day
      animals -= size;
      const Order order = insert_order(company, line, size);
      if (size >= 50 && random_.chance(0.35)) {
        const int first = size * random_.between(40, 60) / 100;
        lots.push_back({line.id, order, first});
        lots.push_back({line.id, order, size - first});
      } else {
        lots.push_back({line.id, order, size});
      }
    }
    return lots;
  }

  // --- the slaughter ------------------------------------------------------------------------

  // The company's lines work side by side: the lots are numbered in the order they come to the
  // bleeding troughs, which keeps each line's own order. Answers the number of lots.
  int slaughter_company_lots(const std::vector<std::vector<PlannedLot>>& lots_by_line,
                             const std::vector<std::size_t>& line_index) {
    // Picks the next line with a weight equal to its animals still waiting, so fuller lines tend
    // to go first. next[] takes each line's lots in plan order. sequence starts at 1 for each
    // company and counts lots across all of the company's lines.
    std::vector<std::size_t> next(lots_by_line.size(), 0);
    std::vector<int> remaining;
    for (const auto& lots : lots_by_line) {
      int animals = 0;
      for (const auto& lot : lots) animals += lot.animals;
      remaining.push_back(animals);
    }
    int sequence = 0;
    while (std::any_of(remaining.begin(), remaining.end(), [](int r) { return r > 0; })) {
      const std::size_t line = random_.weighted(remaining);
      const PlannedLot& lot = lots_by_line[line][next[line]++];
      remaining[line] -= lot.animals;
      slaughter_lot(lot, ++sequence, line_index[line]);
    }
    return sequence;
  }

  void slaughter_lot(const PlannedLot& lot, int sequence, std::size_t line) {
    // The day of the year comes from the distance to the first of January. NUMERO_LOTE packs the
    // two-digit year, that day and the sequence, so year yy, day 45 and lot 7 give yy045007.
    const CalendarDate date = DateTime(day_).date();
    const int day_of_year =
        static_cast<int>(day_ - DateTime::from_date(date.year, 1, 1).days()) + 1;
    insert_lot_.bind_int(1, lot.order.id).bind_real(2, day_).bind_int(3, sequence);
    insert_lot_.bind_int(4, (date.year % 100) * 1'000'000 + day_of_year * 1000 + sequence % 1000);
    insert_lot_.bind_int(5, lot.order.destination->id).bind_int(6, lot.animals).run();
    const std::int64_t lot_id = sqlite3_last_insert_rowid(db_);

    static constexpr double kFemaleShares[] = {0.0, 1.0, 0.35};
    static constexpr int kFemaleShareWeights[] = {55, 20, 25};
    // Each lot is all male (55%), all female (20%) or mixed with a 35% chance of a female (25%).
    const double female_share = kFemaleShares[random_.weighted(kFemaleShareWeights)];
    const std::int64_t main_breed = reference_.breeds[random_.weighted(breed_shares_)].id;
    // Tags start at a random value and rise by 1 to 7 per animal, so they ascend within a lot.
    int tag = random_.between(100'000, 900'000);
    for (int i = 0; i < lot.animals; ++i) {
      const int order_in_line = ++line_sequence_[line];
      // The first animal of a line passes at 06:00. line_sequence_ runs across all lots of that
      // line, so times keep rising from one lot to the next.
      const double passed = day_ + 6.0 / 24.0 + (order_in_line - 1) * line_interval_[line];
      tag += random_.between(1, 7);
      slaughter_animal(lot, lot_id, order_in_line, passed, tag, female_share, main_breed);
    }
  }

  Animal inspect(const PlannedLot& lot, std::size_t age_class, double passed) {
    Animal animal;
    const ReferenceDestination& destination = *lot.order.destination;
    // An animal has a document 93% of the time when the destination needs one, otherwise 30%.
    if (random_.chance(destination.needs_document ? 0.93 : 0.3)) {
      std::optional<std::string> reason;
      const double roll = random_.unit();
      // Of the animals with a document, a roll below 0.05 draws a reason, and below 0.04 the
      // document is also disqualified. About 1% therefore keep a reason without being
      // disqualified.
      if (roll < 0.05) reason = reference_.reasons[random_.weighted(document_shares_)].code;
      const bool disqualified = reason && roll < 0.04;  // the rest had the reason cleared
      document_serial_ += static_cast<std::uint64_t>(random_.between(1, 3));
      // The number joins "105", the two-digit state code and the nine-digit serial. A check digit,
      // the digit sum mod 10 (a sum of 47 gives 7), is appended, and the whole is prefixed with
      // "00".
      const std::string sisbov = "105" +
                                 digits(static_cast<std::uint64_t>(lot.order.state_code), 2) +
                                 digits(document_serial_, 9);
      int check = 0;
      for (char c : sisbov) check += c - '0';
      insert_document_.bind_text(1,
                                 "00" + sisbov + digits(static_cast<std::uint64_t>(check % 10), 1));
      insert_document_.bind_optional_text(2, reason).bind_int(3, disqualified ? 1 : 0);
      insert_document_
          .bind_real(4, std::floor(passed) - random_.between(100, kSampleDayLookBackDays))
          .run();
      animal.document = sqlite3_last_insert_rowid(db_);
      if (disqualified) {
        animal.document_reason = reason;
        // Half of the disqualified documents are also recorded as an anomaly with the same reason.
        if (random_.chance(0.5)) animal.anomalies.push_back(*reason);
      }
    }
    // Only the last, open-ended age class counts as over age.
    animal.over_age = age_class + 1 == reference_.ages.size();
    // About 13% of animals get anomalies: one, two or three, weighted 80/17/3. Each draw is
    // independent, so the same code can appear twice.
    if (random_.chance(0.13)) {
      static constexpr int kAnomalyCountShares[] = {80, 17, 3};
      const std::size_t count = random_.weighted(kAnomalyCountShares) + 1;
      for (std::size_t i = 0; i < count; ++i)
        animal.anomalies.push_back(reference_.reasons[random_.weighted(anomaly_shares_)].code);
    }
    return animal;
  }

  // The first reason, in the order the plant checks them, that makes the animal not eligible for
  // its lot's destination.
  std::optional<std::string> disqualification(const ReferenceDestination& destination,
                                              const Animal& animal) {
    // Only codes in the destination's disqualifying set count. SDI and IDA are returned from the
    // flags, not looked up in the set.
    const auto disqualifies = [&](const std::string& reason) {
      return destination.disqualifying.count(reason) > 0;
    };
    if (!animal.document && destination.needs_document) return "SDI";
    if (animal.document_reason && disqualifies(*animal.document_reason))
      return animal.document_reason;
    if (animal.over_age && destination.age_limit) return "IDA";
    for (const auto& reason : animal.anomalies)
      if (disqualifies(reason)) return reason;
    return std::nullopt;
  }

  // About 7% of animals have no breed. The rest get the lot's main breed 70% of the time and
  // another weighted draw otherwise.
  void slaughter_animal(const PlannedLot& lot, std::int64_t lot_id, int order_in_line,
                        double passed, int tag, double female_share, std::int64_t main_breed) {
    const bool female = random_.chance(female_share);
    const std::size_t age_class =
        female ? random_.weighted(kFemaleAgeShares) : random_.weighted(kMaleAgeShares);
    std::optional<std::int64_t> breed;
    if (!random_.chance(0.07))
      breed =
          random_.chance(0.7) ? main_breed : reference_.breeds[random_.weighted(breed_shares_)].id;
    const Animal animal = inspect(lot, age_class, passed);

    const ReferenceDestination& destination = *lot.order.destination;
    std::string result = "MI";
    std::optional<std::string> reason;
    // Untraced destinations always give "MI" with no reason, even when the animal has anomalies.
    // Traced ones give "NE" with the first disqualifying reason, or "EX".
    if (destination.traced) {
      reason = disqualification(destination, animal);
      result = reason ? "NE" : "EX";
    }
    insert_animal_.bind_int(1, lot_id).bind_real(2, day_).bind_int(3, order_in_line);
    insert_animal_.bind_text(4, digits(static_cast<std::uint64_t>(tag), 6));
    insert_animal_.bind_text(5, female ? "F" : "M").bind_int(6, reference_.ages[age_class]);
    if (breed) insert_animal_.bind_int(7, *breed);
    if (animal.document) insert_animal_.bind_int(8, *animal.document);
    insert_animal_.bind_text(9, result).bind_optional_text(10, reason);
    // Carcass weights are drawn in tenths: 190.0 to 270.0 for females and 250.0 to 340.0 for
    // males.
    insert_animal_.bind_real(
        11, (female ? random_.between(1900, 2700) : random_.between(2500, 3400)) / 10.0);
    insert_animal_.run();
    const std::int64_t record = sqlite3_last_insert_rowid(db_);

    // Each anomaly is written 1 to 20 minutes after the animal passed, at the inspection point of
    // its reason.
    for (const auto& anomaly : animal.anomalies) {
      const auto listed = std::find_if(reference_.reasons.begin(), reference_.reasons.end(),
                                       [&](const ReferenceReason& r) { return r.code == anomaly; });
      insert_anomaly_.bind_int(1, record).bind_text(2, anomaly);
      insert_anomaly_.bind_real(3, passed + random_.between(1, 20) * kMinute);
      insert_anomaly_.bind_text(4, listed->inspection_point).run();
    }
  }

  sqlite3* db_;
  const ReferenceData& reference_;
  SplitMix64 random_;
  double day_;
  int total_animals_;
  SqliteStatement insert_entity_, insert_farm_, insert_order_, insert_receipt_, insert_permit_,
      insert_lot_, insert_document_, insert_animal_, insert_anomaly_;
  std::vector<int> anomaly_shares_, document_shares_, destination_shares_, breed_shares_;
  std::vector<Owner> owners_;
  // Indexed like lines in run(): the days between animals on each line.
  std::vector<double> line_interval_;
  std::vector<int> line_sequence_;  // animals slaughtered so far, per line
  std::int64_t order_number_ = 0;
  std::uint64_t document_serial_ = 0;
};

}  // namespace

// The earliest date from which the back-dated document issue dates still fall on or after year 1,
// January 1.
DateTime earliest_sample_day() {
  return DateTime(DateTime::from_date(1, 1, 1).days() + kSampleDayLookBackDays);
}

// Checks the animal count and the date, then inserts the reference data and the day inside one
// transaction, which is committed only after both have finished.
SampleDaySummary generate_sample_day(sqlite3* db, const SampleDayOptions& options) {
  if (options.animals < 0 || options.animals > kMaxSampleAnimals)
    throw std::invalid_argument("the number of animals must be between 0 and " +
                                std::to_string(kMaxSampleAnimals));
  if (std::floor(options.date.days()) < earliest_sample_day().days())
    throw std::invalid_argument("the slaughter date must be " +
                                earliest_sample_day().format_iso().substr(0, 10) +
                                " or later: the generated records go back " +
                                std::to_string(kSampleDayLookBackDays) + " days");
  SqliteTransaction transaction(db);
  const ReferenceData reference = insert_reference_data(db);
  const SampleDaySummary summary = SampleDay(db, reference, options).run();
  transaction.commit();
  return summary;
}

}  // namespace calha
