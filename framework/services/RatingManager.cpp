#include "framework/services/RatingManager.h"

#include "engine/platform/Application.h"
#include "engine/sdk/ServicesSettings.h"

std::string RatingManager::StoreLink() {
    // A desktop has no handler for market:// links; it opens the store's web page instead.
    const std::string& page = eng::ServicesSettings::Current().storePageUrl;
    return (page.empty() ? std::string("market://details?id=") : page) + eng::Application::identifier();
}

void RatingManager::showRating(const std::string&, std::function<void()> rateCB) {
    eng::Application::OpenURL(StoreLink());
    if (rateCB) rateCB();
}
