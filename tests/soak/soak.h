// A random-input soak of the headless game: presses, moves, clicks, size picks, keys,
// time passing and the exit question answered No, with the game's invariants checked
// after every event. Reproducible from its stream number.
#pragma once

#include <cstdint>
#include <string>

namespace soak {

struct Result {
    long events = 0;
    long turns_dealt = 0;
    long verdicts_right = 0;
    long verdicts_wrong = 0;
    std::string failure;  // empty when every invariant held

    bool ok() const { return failure.empty(); }
};

Result run(std::int64_t stream, long events);

}  // namespace soak
