/*
 * Draws random ids for newly authored records; they are never negative, so -1 stays free to mean
 * none.
 */
#include "framework/features/BaseData.h"

#include <limits>

#include "engine/core/Random.h"

BaseData::BaseData(std::string n) : id(NewId()), name(std::move(n)) {}

int BaseData::NewId() { return eng::Random::Range(0, std::numeric_limits<int>::max()); }
