// The library-wide lookup dialogs that every screen of the library reuses: created at start-up
// once Global_Library exists (their queries run on its connection), released by LibExit before it,
// each reference cleared before its dialog goes. A screen's window takes F_PesquisaGlobal7 as the
// LookupDialog its presenter opens. Null before start-up, after LibExit, and where the library has
// no windows (natively).
#pragma once

#include "lookup/pesquisa_global7.h"
#include "lookup/pesquisa_global7_report.h"

namespace calha::library {

extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;

}  // namespace calha::library
