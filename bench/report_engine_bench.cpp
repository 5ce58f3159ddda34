// The report engine on generated days of 1,000, 4,000 and 16,000 animals (the busiest line of
// each: about 250, 1,000 and 4,100 animal rows): laying out every page, the first page alone,
// writing the PDF of pages already laid out (the bare device), and laying out and writing together;
// and the preview's find from page 1: the day's last animal (its ear tag, on the last page), to
// set against laying out every page, and the first animal, on the first page, which lays out no
// other. Pages per second stay flat as the day grows when the cost per page is flat.
//
//   report_engine_bench [benchmark flags]      the table
//   report_engine_bench --pdf FILE ANIMALS     one report to FILE, for /usr/bin/time's peak memory
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>

#include "bench/report_day.h"
#include "core/display_text.h"
#include "report/fonts/font_catalog.h"
#include "report/page_generator.h"
#include "report/page_search.h"
#include "report/pdf/pdf_device.h"
#include "reports/calha/data_set_pipeline.h"
#include "reports/calha/report_relatorio.h"

namespace calha::bench {
namespace {

const DateTime kPrintedAt = DateTime::from_parts(2026, 12, 14, 18, 30, 0);

ReportDay& day(int animals) {
  static std::map<int, ReportDay> days;
  auto found = days.find(animals);
  if (found == days.end()) found = days.emplace(animals, load_report_day(animals)).first;
  return found->second;
}

const FontCatalog& fonts() {
  static const FontCatalog catalog;
  return catalog;
}

// The report over a day's rows, with the screen's handlers minus the database: the reasons of
// each lot come from the day's reasons, read once beforehand. The rows are the day's own (the
// report only moves their cursor), so a run costs no copy of them.
struct Run {
  explicit Run(ReportDay& day)
      : day(day),
        cds_Relatorio(day.relatorio),
        relatorio(cds_Relatorio),
        legenda(cds_Legenda),
        layout(relatorio, legenda) {
    layout.report.before_print = [this] { layout.ppLblProcedencia->caption = "< Todas >"; };
    layout.ppHeaderBand1.before_print = [this] { layout.ppImage1->picture = this->day.logo; };
    layout.ppGroupFooterBand1.before_print = [this] {
      cds_Legenda = this->day.legendas.at(cds_Relatorio.field("ID_LOTE_ABATE").as_int64());
      layout.ppSubReport1->visible = !cds_Legenda.empty();
    };
  }

  const ReportDay& day;
  DataSet& cds_Relatorio;
  DataSet cds_Legenda;
  DataSetPipeline relatorio;
  DataSetPipeline legenda;
  ReportRelatorio layout;
};

void set_counters(benchmark::State& state, const ReportDay& day, std::size_t pages) {
  state.counters["rows"] = static_cast<double>(day.relatorio.record_count());
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void layout_all_pages(benchmark::State& state) {
  ReportDay& data = day(static_cast<int>(state.range(0)));
  std::size_t pages = 0;
  for (auto _ : state) {
    Run run(data);
    PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
    pages = generator.page_count();
  }
  set_counters(state, data, pages);
}

void first_page(benchmark::State& state) {
  ReportDay& data = day(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Run run(data);
    PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
    benchmark::DoNotOptimize(generator.page(0));
  }
}

void pdf_of_laid_out_pages(benchmark::State& state) {
  ReportDay& data = day(static_cast<int>(state.range(0)));
  Run run(data);
  PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
  const std::size_t pages = generator.page_count();
  for (auto _ : state) {
    std::FILE* out = std::fopen("/dev/null", "wb");
    PdfDevice device(write_to(out), fonts());
    for (std::size_t i = 0; i < pages; ++i) device.draw_page(*generator.page(i));
    device.finish();
    std::fclose(out);
  }
  set_counters(state, data, pages);
}

void layout_and_pdf(benchmark::State& state) {
  ReportDay& data = day(static_cast<int>(state.range(0)));
  std::size_t pages = 0;
  for (auto _ : state) {
    Run run(data);
    PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
    std::FILE* out = std::fopen("/dev/null", "wb");
    PdfDevice device(write_to(out), fonts());
    pages = print_to_device(generator, device);
    device.finish();
    std::fclose(out);
  }
  set_counters(state, data, pages);
}

// Lays out the pages and finds the ear tag of the day's first or last row from page 1, as the
// preview's find does.
void find_animal(benchmark::State& state, bool last) {
  ReportDay& data = day(static_cast<int>(state.range(0)));
  const std::size_t row = last ? data.relatorio.record_count() - 1 : 0;
  const std::string ear_tag =
      display_text(data.relatorio.value(row, *data.relatorio.field_index("BRINCO")));
  std::size_t page = 0;
  for (auto _ : state) {
    Run run(data);
    PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
    PageSearch search([&](std::size_t index) { return generator.page(index); }, ear_tag);
    const auto found = search.next(0);
    if (!found) {
      state.SkipWithError("the ear tag is not on the pages");
      return;
    }
    page = found->match.page + 1;
  }
  state.counters["page"] = static_cast<double>(page);
}
void find_last_animal(benchmark::State& state) { find_animal(state, true); }
void find_first_animal(benchmark::State& state) { find_animal(state, false); }

constexpr auto kUnit = benchmark::kMillisecond;
BENCHMARK(layout_all_pages)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(kUnit);
BENCHMARK(first_page)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(kUnit);
BENCHMARK(pdf_of_laid_out_pages)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(kUnit);
BENCHMARK(layout_and_pdf)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(kUnit);
BENCHMARK(find_last_animal)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(kUnit);
BENCHMARK(find_first_animal)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(kUnit);

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// What the laid-out pages would hold if all were kept: their items and their texts.
double display_list_megabytes(Run& run) {
  PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
  std::size_t bytes = 0;
  for (std::size_t i = 0; const Page* page = generator.page(i); ++i) {
    bytes += sizeof(Page) + page->items().capacity() * sizeof(DisplayItem);
    for (const DisplayItem& item : page->items()) {
      if (const auto* text = std::get_if<TextItem>(&item)) bytes += text->size;
    }
  }
  return static_cast<double>(bytes) / (1024 * 1024);
}

// One report of a day to a file, with the phases' times and the peak memory before and after the
// report on standard output.
int write_one(const char* file, int animals) {
  using Clock = std::chrono::steady_clock;
  ReportDay& data = day(animals);
  const double loaded = peak_megabytes();
  const auto start = Clock::now();
  Run run(data);
  PageGenerator generator(run.layout.report, fonts(), kPrintedAt);
  std::FILE* out = std::fopen(file, "wb");
  if (!out) return 1;
  PdfDevice device(write_to(out), fonts());
  const std::size_t pages = print_to_device(generator, device);
  device.finish();
  std::fclose(out);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "%d animals: %zu rows, query %.3f s; peak %.1f MB; layout and PDF: %zu pages in %.3f s, "
      "peak %.1f MB, display lists %.1f MB\n",
      animals, data.relatorio.record_count(), data.query_seconds, loaded, pages, seconds,
      peak_megabytes(), display_list_megabytes(run));
  return 0;
}

}  // namespace
}  // namespace calha::bench

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--pdf") == 0) {
    return calha::bench::write_one(argv[2], std::atoi(argv[3]));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
