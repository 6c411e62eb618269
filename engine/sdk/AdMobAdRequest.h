#pragma once

namespace eng {

// A plain AdMob ad request: no targeting, no extras.
struct AdMobAdRequest {
    class Builder {
    public:
        AdMobAdRequest Build() const { return {}; }
    };
};

}  // namespace eng
