#pragma once
#include <string>

// A registered reminder: due `time` seconds from now.
struct ScheduleNotifyData {
    double time = 0.0;
    std::string title;     // not used by delivery (notifications carry the product name)
    std::string content;   // the text shown
    std::string deeplink;  // not used by delivery
};
