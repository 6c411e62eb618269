#pragma once
#include <string>

#include "framework/views/BaseView.h"

// A full-screen view, shown one at a time by the ViewManager.
class View : public BaseView {
public:
    void OnWillShow(const eng::MethodArgs&) override {}
    void OnWillHide() override {}
    void GoBack();
    void GoToView(std::string viewName);

    void RegisterMethods(eng::MethodTable& t) override;
};
