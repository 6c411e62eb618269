#pragma once
#include "framework/views/BaseView.h"

// A pop-up shown over the current view by the DialogManager; it hides itself.
class Dialog : public BaseView {
public:
    void OnWillShow(const eng::MethodArgs&) override {}
    void OnWillHide() override {}
};
