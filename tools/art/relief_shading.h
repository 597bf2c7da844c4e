// Light and shade of a raised shape: a blurred coverage mask read as a height map and lit
// from the upper left, so edges facing the light brighten and edges facing away darken.
#pragma once

#include "alpha_mask.h"

// Shade per pixel: 0 on flat ground, positive towards the light, negative away from it.
// depth scales the slope of the height map; larger values give a steeper, stronger bevel.
AlphaMask relief_shading(const AlphaMask& height, float depth);
