/*
 * Plays one full-screen ad at a time as plain state. Present stores the ad and its handlers, Tick
 * runs the countdown down, and Skip, Close or the end of the countdown leads to Finish. Banners
 * are a separate list keyed by id.
 */
#include "engine/sdk/AdSimulatorHeadless.h"

#include <algorithm>

namespace eng {

bool AdSimulatorHeadless::Present(const AdPresentation& ad, AdPresentationHandlers handlers) {
    if (current_) return false;
    current_ = ad;
    handlers_ = std::move(handlers);
    remaining_ = std::max(0.0f, ad.countdown);
    if (handlers_.opened) handlers_.opened();
    return true;
}

void AdSimulatorHeadless::Tick(float unscaledDt) {
    if (!current_ || remaining_ <= 0.0f) return;
    remaining_ = std::max(0.0f, remaining_ - unscaledDt);
    if (remaining_ <= 0.0f && autoClose) Finish(AdPresentationEnd::Completed);
}

bool AdSimulatorHeadless::Skip() {
    // Skip needs time left and Close needs none, so at a given moment at most one of them
    // succeeds.
    if (!current_ || !current_->skippable || remaining_ <= 0.0f) return false;
    Finish(AdPresentationEnd::Skipped);
    return true;
}

bool AdSimulatorHeadless::Close() {
    if (!current_ || remaining_ > 0.0f) return false;
    Finish(AdPresentationEnd::Completed);
    return true;
}

bool AdSimulatorHeadless::Click() {
    if (!current_) return false;
    if (handlers_.clicked) handlers_.clicked();
    return true;
}

void AdSimulatorHeadless::Finish(AdPresentationEnd end) {
    auto closed = std::move(handlers_.closed);
    // Cleared before the handler is called, so that closed can present the next ad at once.
    current_.reset();
    handlers_ = {};
    if (closed) closed(end);
}

void AdSimulatorHeadless::ShowBanner(const AdBannerStrip& strip) {
    // An id already shown is replaced and moves to the end of the list.
    HideBanner(strip.id);
    banners_.push_back(strip);
}

void AdSimulatorHeadless::HideBanner(int id) {
    std::erase_if(banners_, [id](const AdBannerStrip& b) { return b.id == id; });
}

}  // namespace eng
