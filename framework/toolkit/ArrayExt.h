/*
 * Picks a random element and returns a reference into the vector, valid only while that element
 * stays in place.
 */
#pragma once
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

class ArrayExt {
public:
    template <class T>
    static const T& Random(const std::vector<T>& array) {
        if (array.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
        return array[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(array.size())))];
    }
};
