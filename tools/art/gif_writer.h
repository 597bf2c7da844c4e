// Animated GIF files of palette-indexed frames that loop forever.
#pragma once

#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

struct IndexedAnimation {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;                      // at most 256 colours, shared by all frames
    std::vector<std::vector<std::uint8_t>> frames;  // width * height palette indices each
    int delay_centiseconds = 0;                     // the same for every frame
};

// Writes a GIF89a file with a global colour table, the NETSCAPE2.0 loop extension (count 0:
// forever) and one full-size frame per entry. False when giflib reports an error.
bool write_looping_gif(const QString& path, const IndexedAnimation& animation);
