#pragma once
#include <functional>
#include <string>

enum class TRACKING_TYPE { FACEBOOK_CUSTOM = 0, GAMEANALYTICS = 1, FIREBASE = 2, NORMAL = 3 };

// A tracking event waiting in the tracking manager's queue.
struct TrackingEvent {
    TRACKING_TYPE trackingType = TRACKING_TYPE::NORMAL;
    std::string eventName;
    std::string eventValue;
    std::function<void()> eventAction;  // not used by the delivery

    TrackingEvent() = default;
    TrackingEvent(TRACKING_TYPE type, std::string name, std::string value, std::function<void()> action = {})
        : trackingType(type), eventName(std::move(name)), eventValue(std::move(value)), eventAction(std::move(action)) {}
};
