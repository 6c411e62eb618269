/*
 * Defines the kinds, networks, errors and reward types shared by the ad code, with helpers that
 * turn a network or an error into text; the struct has no data, so inheriting it just brings the
 * names into scope.
 */
#pragma once
#include <cstdint>

// The ad manager's enumerations; AdsManager inherits them, so they read AdsManager::AdsType.
struct AdsEnums {
    enum class AdsType : int32_t { BANNER = 0, INTER = 1, REWARDED = 2, NATIVE = 3 };
    enum class AdsNetwork : int32_t { APPLOVIN = 0, VENDORADS = 1, IRONSRC = 2, ADMOB = 3, NONE = 4 };
    enum class AdError : int32_t { SHOW_FAIL = 0, NO_INTERNET = 1, SKIP_AD = 2, NO_FILL = 3, NONE = 4 };
    enum class AdsRewardType : int32_t { TYPE_1 = 0, TYPE_2 = 1, TYPE_3 = 2, NONE = 3 };
    enum class AdsDisplayBannerPosition : int32_t { BOTTOM = 0, TOP = 1 };

    // The member's name as written above ("ADMOB").
    static const char* NetworkName(AdsNetwork n) {
        switch (n) {
            case AdsNetwork::APPLOVIN: return "APPLOVIN";
            case AdsNetwork::VENDORADS: return "VENDORADS";
            case AdsNetwork::IRONSRC: return "IRONSRC";
            case AdsNetwork::ADMOB: return "ADMOB";
            case AdsNetwork::NONE: return "NONE";
        }
        // Reached when a number without a matching member was cast to the enum. The switch has no
        // default, so a compiler can warn about a new member that lacks a case.
        return "NONE";
    }
    static const char* ErrorName(AdError e) {
        switch (e) {
            case AdError::SHOW_FAIL: return "SHOW_FAIL";
            case AdError::NO_INTERNET: return "NO_INTERNET";
            case AdError::SKIP_AD: return "SKIP_AD";
            case AdError::NO_FILL: return "NO_FILL";
            case AdError::NONE: return "NONE";
        }
        return "NONE";
    }
};
