// A Start press on a 6 x 6 board through the headless model (deal, 37 renders, 37 decodes
// and the property writes) against the 37 bare renders it contains: the ratio shows what
// the press costs beyond rendering. A third figure is the floor of any press: the same
// renders, each file kept alive as the picture boxes keep theirs, so that the 37 results
// are 37 buffers, 10 MB that no cache holds, instead of one buffer written 37 times.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "assets/embedded.h"
#include "assets/render_picture.h"
#include "headless_game.h"

namespace {

// Page faults of the process so far: fresh memory the kernel had to hand out.
long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void start_press_6x6(benchmark::State& state) {
    bench::HeadlessGame game;
    game.start_press();
    const long faults = page_faults();
    for (auto _ : state) {
        game.start_press();
        benchmark::ClobberMemory();
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(page_faults() - faults),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(start_press_6x6)->Unit(benchmark::kMicrosecond);

// The renders of one 6 x 6 press: every picture 1..36 and the question once more.
void render_37(benchmark::State& state) {
    const ui::ByteSpan group = assets::picture_group();
    for (auto _ : state) {
        for (int i = 0; i < 37; ++i) {
            ui::Bytes file = assets::render_picture(group, i % 36 + 1);
            benchmark::DoNotOptimize(file.data());
        }
    }
}
BENCHMARK(render_37)->Unit(benchmark::kMicrosecond);

void render_37_files_kept(benchmark::State& state) {
    const ui::ByteSpan group = assets::picture_group();
    std::vector<ui::Bytes> kept(37);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            kept[i] = assets::render_picture(group, static_cast<int>(i % 36 + 1));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(render_37_files_kept)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
