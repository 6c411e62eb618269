/*
 * Holds a plain width and height pair, zero until set.
 */
#pragma once

class Size {
public:
    float width = 0.0f;
    float height = 0.0f;
};
