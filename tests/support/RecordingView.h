#pragma once
#include <string>
#include <vector>

#include "engine/core/MethodTable.h"
#include "framework/views/View.h"

// Stands in for a screen in game-flow tests: remembers each show and its parameters.
struct Shown {
    std::string view;
    eng::MethodArgs params;
};

class RecordingView : public View {
public:
    std::vector<Shown>* log = nullptr;
    void OnWillShow(const eng::MethodArgs& params) override { log->push_back({name, params}); }
};
