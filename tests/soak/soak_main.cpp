// The long soak as a command: soak [stream] [events]; prints the figures, exits 1 on a
// broken invariant.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "soak.h"

// Times one call of soak::run and turns its Result into a printed line and an exit status that a
// script can test. Missing arguments mean stream 1 and a million events; text that is not a number
// reads as 0.
int main(int argc, char** argv) {
    const std::int64_t stream = argc > 1 ? std::atoll(argv[1]) : 1;
    const long events = argc > 2 ? std::atol(argv[2]) : 1'000'000;
    // A steady clock keeps the measured seconds right even if the system time is changed during
    // the run.
    const auto begin = std::chrono::steady_clock::now();
    const soak::Result r = soak::run(stream, events);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf(
        "stream %lld: %ld events, %ld turns dealt, %ld right and %ld wrong verdicts, %.1f s\n",
        static_cast<long long>(stream), r.events, r.turns_dealt, r.verdicts_right, r.verdicts_wrong,
        seconds);
    if (!r.ok()) {
        std::printf("FAILED: %s\n", r.failure.c_str());
        return 1;
    }
    std::printf("all invariants held\n");
    return 0;
}
