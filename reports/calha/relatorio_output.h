// The bleeding-trough report as the screen's report output: ReportRelatorio over the screen's
// cds_Relatorio and cds_Legenda, the screen's four handlers bound to the report's events, and the
// pages handed to the destination with the device the action chose. One output serves one screen
// for the screen's life: the layout is made at the first run and kept, so the logo read at the
// first page header stays (ppImage1's Tag) whatever the number of pages and runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/image.h"
#include "report/page_generator.h"
#include "report/text_measurer.h"
#include "reports/calha/data_set_pipeline.h"
#include "reports/calha/report_output.h"
#include "reports/calha/report_relatorio.h"

namespace calha {

// Where the pages go: for "Screen" a preview shows them as they are asked for, for "Printer"
// every page is printed. `calha report` writes a file for either.
class ReportDestination {
 public:
  virtual ~ReportDestination() = default;
  virtual void send(DeviceType device, PageGenerator& pages) = 0;
};

class RelatorioOutput : public ReportOutput {
 public:
  // Reads the company logo no larger than `fit`.
  using LogoSource = std::function<std::optional<Image>(PixelSize fit)>;
  // The finest resolution the logo prints at: a printer's.
  static constexpr double kLogoDpi = 600;

  // `logo` reads the company logo (LogotipoEmpresa on the main connection unless given); the
  // measurer is the one the destination's devices draw with.
  RelatorioOutput(const TextMeasurer& measurer, ReportDestination& destination,
                  LogoSource logo = {});

  void print(DeviceType device, TF_RRastreabilidade_CalhaSangria& screen) override;

  // The screen's handlers of the report's events.
  void ReportRelatorioBeforePrint();
  void ppHeaderBand1BeforePrint();
  void ppDetailBand1BeforePrint();
  void ppGroupFooterBand1BeforePrint();

 private:
  struct Layout {
    Layout(TF_RRastreabilidade_CalhaSangria& screen);
    DataSetPipeline ppBDEPipeline1;
    DataSetPipeline ppBDEPipeline2;
    calha::ReportRelatorio ReportRelatorio;
  };

  const TextMeasurer& measurer_;
  ReportDestination& destination_;
  LogoSource logo_;
  TF_RRastreabilidade_CalhaSangria* screen_ = nullptr;
  std::unique_ptr<Layout> layout_;
};

}  // namespace calha
