/*
 * Pairs a page name with an integer; GameConfig searches its list of these by page.
 */
#pragma once
#include <string>

#include "engine/core/Fields.h"

// A per-page display switch.
class PageShow {
public:
    std::string page;
    int show = 0;

    PageShow() = default;
    PageShow(std::string p, int s) : page(std::move(p)), show(s) {}
    void Reflect(eng::Fields& f) {
        f("page", page);
        f("show", show);
    }
};
