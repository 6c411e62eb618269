#include "framework/services/RatingManager.h"

#include "engine/platform/Application.h"

std::string RatingManager::StoreLink() { return "market://details?id=" + eng::Application::identifier(); }

void RatingManager::showRating(const std::string&, std::function<void()> rateCB) {
    eng::Application::OpenURL(StoreLink());
    if (rateCB) rateCB();
}
