// One logon's password check (PBKDF2-HMAC-SHA256, the work a session's opening does twice: its
// user and its role) at the default work factor and at raised ones, to choose the count a site
// gives calha plantdb create --iterations: compare each count's time with the default's of the
// same run.
#include "plantdb/password_hash.h"

#include <benchmark/benchmark.h>

namespace {

void BM_VerifyPassword(benchmark::State& state) {
  const std::string stored =
      calha::hash_password("Senha-Forte-7", static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(calha::verify_password("Senha-Forte-7", stored));
}
BENCHMARK(BM_VerifyPassword)
    ->Arg(calha::kPasswordHashIterations)
    ->Arg(100'000)
    ->Arg(600'000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
