// A Start press on a 6 x 6 board through the headless model (deal, 37 renders, 37 decodes
// and the property writes) against the 37 bare renders it contains: the ratio shows what
// the press costs beyond rendering. A third figure is the memory floor of the press: the
// same renders, each followed only by writing its pixels, 4 bytes each, into one of 37
// buffers that stay alive as the picture boxes' decoded pictures do.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "assets/embedded.h"
#include "assets/render_picture.h"
#include "headless_game.h"
#include "ui/image/bgr_rows.h"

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

void render_37_and_keep(benchmark::State& state) {
    const ui::ByteSpan group = assets::picture_group();
    constexpr std::size_t side = 300, stride = 900, pixels_at = 54;
    std::vector<std::vector<std::uint32_t>> kept(37, std::vector<std::uint32_t>(side * side));
    for (auto _ : state) {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const ui::Bytes file = assets::render_picture(group, static_cast<int>(i % 36 + 1));
            for (std::size_t y = 0; y < side; ++y) {
                ui::bgr_row_to_argb(file.data() + pixels_at + (side - 1 - y) * stride,
                                    kept[i].data() + y * side, side);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(render_37_and_keep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
