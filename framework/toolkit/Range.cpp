/*
 * Draws from the engine's generator with the bounds as stored.
 */
#include "framework/toolkit/Range.h"

#include "engine/core/Random.h"

float Range::Random() const { return eng::Random::Range(min, max); }
