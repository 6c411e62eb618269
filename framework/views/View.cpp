/*
 * Passes a view's navigation calls on to the ViewManager and lets layouts make them by method
 * name.
 */
#include "framework/views/View.h"

#include "framework/views/ViewManager.h"

void View::GoBack() { ViewManager::Ins()->GoBack(); }

void View::GoToView(std::string viewName) { ViewManager::Ins()->Show(viewName); }

void View::RegisterMethods(eng::MethodTable& t) {
    BaseView::RegisterMethods(t);
    t.Add("GoBack", &View::GoBack);
    t.Add("GoToView", &View::GoToView);
}
