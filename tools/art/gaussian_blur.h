// A separable Gaussian blur of coverage masks, for soft shadows and the height maps of reliefs.
#pragma once

#include "alpha_mask.h"

// Blurs with standard deviation sigma (pixels); beyond the edges the mask counts as empty.
AlphaMask gaussian_blur(const AlphaMask& source, float sigma);
