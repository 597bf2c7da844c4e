// The fingerprint animation of the preface: light-grey dashed ridges that fill, frame by frame
// from the bottom up, with an orange-to-red gradient, on a white background.
#pragma once

#include "gif_writer.h"

constexpr int kFingerprintSize = 400;
constexpr int kFingerprintFrames = 37;
constexpr int kFingerprintDelayCentiseconds = 4;

// All frames, indexed against one small fixed palette: frame 0 shows only grey dashes, the
// last frame has every ridge filled.
IndexedAnimation fingerprint_animation();
