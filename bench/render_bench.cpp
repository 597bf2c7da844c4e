// Rendering a picture of the embedded group against a plain memcpy of as many bytes as
// the render reads and writes; prints the ratio of the two times at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "assets/embedded.h"
#include "assets/picture_group.h"
#include "assets/render_picture.h"

namespace {

// Bytes one render touches: the picture's colour rows and mask rows read, the file written.
std::size_t bytes_moved_per_render() {
    const auto group = assets::read_picture_group(assets::picture_group());
    if (!group) return 0;
    const std::size_t w = group->width, h = group->height;
    const std::size_t read = 4 * w * h + (group->mask ? h * ((w + 7) / 8) : 0);
    const std::size_t written = assets::render_picture(assets::picture_group(), 1).size();
    return read + written;
}

// The same picture over and over, so that its bytes stay in cache as the memcpy's do.
void render(benchmark::State& state) {
    const ui::ByteSpan group = assets::picture_group();
    for (auto _ : state) {
        ui::Bytes file = assets::render_picture(group, 26);
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(bytes_moved_per_render()));
}
BENCHMARK(render);

// The numbers the game deals, in turn: each picture's bytes come from further away.
void render_each_number(benchmark::State& state) {
    const ui::ByteSpan group = assets::picture_group();
    int number = 1;
    for (auto _ : state) {
        ui::Bytes file = assets::render_picture(group, number);
        benchmark::DoNotOptimize(file.data());
        number = number % 36 + 1;
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(bytes_moved_per_render()));
}
BENCHMARK(render_each_number);

void memcpy_same_bytes(benchmark::State& state) {
    const std::size_t n = bytes_moved_per_render();
    std::vector<std::uint8_t> from(n, 1), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(memcpy_same_bytes);

// Keeps each benchmark's time per iteration so that the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratio() const {
        const auto r = times_.find("render"), m = times_.find("memcpy_same_bytes");
        if (r == times_.end() || m == times_.end() || m->second <= 0) return;
        std::printf("render / memcpy of %zu bytes: %.2f\n", bytes_moved_per_render(),
                    r->second / m->second);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio();
    benchmark::Shutdown();
    return 0;
}
