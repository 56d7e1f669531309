// How fast the unit runs headless: whole games of Game A on virtual time, from the press of
// Game A to the return to time mode, with a player who taps Right four times a second. The
// figure is simulated game seconds per CPU second (sim_s_per_cpu_s).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "shell/tform1.h"
#include "support/test_env.h"

namespace {

void BM_WholeGameA(benchmark::State& state) {
  morvik::test::TestEnv env;
  env.host.data = sys::DataFolders::Single(std::string(MORVIK_DATA_DIR) + "/");
  morvik::TForm1 form(env.host);
  form.FormCreate();
  env.random.Seed(1);
  form.unit.Gam_Mode = 0;
  form.unit.Gam_Set_Mode();
  int64_t simulated_ms = 0;
  int64_t games = 0;
  for (auto _ : state) {
    const int64_t start_ms = env.timers.NowMs();
    form.unit.inp_game_a_down();
    env.timers.Advance(100);
    form.unit.inp_game_a_up();
    while (form.unit.Gam_Mode != 1) {
      form.unit.inp_right_down();
      env.timers.Advance(20);
      form.unit.inp_right_up();
      env.timers.Advance(230);
    }
    simulated_ms += env.timers.NowMs() - start_ms;
    ++games;
  }
  state.counters["sim_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(simulated_ms) / 1000.0, benchmark::Counter::kIsRate);
  state.counters["sim_s_per_game"] =
      games ? static_cast<double>(simulated_ms) / 1000.0 / static_cast<double>(games) : 0.0;
}
BENCHMARK(BM_WholeGameA)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
