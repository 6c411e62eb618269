#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

enum class AdSimNetwork { AppLovin = 0, AdMob = 1, Vendorads = 2 };
enum class AdSimKind { Interstitial = 0, Rewarded = 1, Banner = 2, Native = 3 };

const char* AdSimNetworkName(AdSimNetwork n);  // "AppLovin", "AdMob", "Vendorads"
const char* AdSimKindName(AdSimKind k);        // "interstitial", "rewarded", "banner", "native"

// How a simulated ad service behaves for one network and ad kind.
struct AdSimBehaviour {
    double fillRate = 1.0;         // share of requests that get an ad
    double latencyMin = 0.5;       // seconds from request to answer
    double latencyMax = 1.5;
    double loadFailureRate = 0.0;  // share of requests that fail outright (network error)
    double showFailureRate = 0.0;  // share of shows that fail to display
    bool skippable = false;        // the video offers a skip button during its countdown
    uint32_t seed = 1;
    std::string placement;         // Vendorads: the placement name served with this behaviour
};

// One creative the simulated native ad service hands out.
struct AdSimNativeCreative {
    std::string headline;
    std::string body;
    std::string advertiser;        // may be empty
    std::string callToAction;
    double starRating = 0.0;       // 0 when the ad carries no rating
    bool hasIcon = true;
    int mainImages = 1;
};

// Ad network settings: service behaviour plus the account values (SDK key, app id,
// ad units, game id). Read from resources/AdNetworks.json or the --ads-config file.
class AdSimulatorSettings {
public:
    std::string appLovinSdkKey;
    std::string appLovinInterUnit, appLovinRewardUnit, appLovinBannerUnit;
    std::string admobAppId;
    std::string admobInterUnit, admobRewardUnit, admobBannerUnit, admobNativeUnit;
    std::string vendoradsGameId;
    std::vector<AdSimNativeCreative> nativeCreatives;

    const AdSimBehaviour& Behaviour(AdSimNetwork n, AdSimKind k) const;
    AdSimBehaviour& Behaviour(AdSimNetwork n, AdSimKind k);
    // The Vendorads behaviour serving a placement (an empty name is the default placement).
    const AdSimBehaviour* VendoradsPlacement(const std::string& placement) const;
    const std::string& VendoradsDefaultPlacement() const;

    // Throws ContentError naming `source`, the JSON path and what was expected.
    static AdSimulatorSettings Parse(const nlohmann::json& j, const std::string& source);
    static AdSimulatorSettings LoadFile(const std::string& file);

    // The settings of this run: --ads-config FILE when given and readable, else the resource.
    static const AdSimulatorSettings& Current();
    // Tests: replace the settings of this run.
    static void Use(const AdSimulatorSettings& s);
    static void ResetCurrent();

private:
    AdSimBehaviour behaviours_[3][4];
};

}  // namespace eng
