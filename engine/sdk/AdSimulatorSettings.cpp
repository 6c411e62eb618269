/*
 * Turns the ad network JSON into checked settings and keeps the set in use for this run. Current
 * fills a slot on first call, from the --ads-config file or else the bundled resource; both go
 * through Parse. Parse reads through Reader, whose helpers throw ContentError with the JSON path,
 * so the first bad value stops the load and no half-filled settings get out. Behaviours sit in a
 * table indexed by network and kind; Use and ResetCurrent replace or empty the slot.
 */
#include "engine/sdk/AdSimulatorSettings.h"

#include <fstream>
#include <memory>

#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// The path arguments are dotted prefixes for error messages, not for lookup: "AdMob.adUnits." plus
// "banner" names the rejected value. source is held by reference and must outlive the Reader.
struct Reader {
    const std::string& source;

    const Json& Object(const Json& parent, const std::string& key, const std::string& path) const {
        if (!parent.contains(key) || !parent.at(key).is_object())
            throw ContentError(source, path + key, "an object");
        return parent.at(key);
    }
    std::string Text(const Json& parent, const std::string& key, const std::string& path) const {
        if (!parent.contains(key) || !parent.at(key).is_string() || parent.at(key).get<std::string>().empty())
            throw ContentError(source, path + key, "a non-empty string");
        return parent.at(key).get<std::string>();
    }
    // A missing key gives the fallback, while a present one must be a number from 0 to 1
    // inclusive: 1.2 throws, and so does a quoted "0.5".
    double Rate(const Json& parent, const std::string& key, const std::string& path, double fallback) const {
        if (!parent.contains(key)) return fallback;
        const Json& v = parent.at(key);
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
            throw ContentError(source, path + key, "a number from 0 to 1");
        return v.get<double>();
    }

    // The object for the kind is required but its keys are optional: b starts with the defaults of
    // AdSimBehaviour, and an absent key leaves its default in place.
    AdSimBehaviour Behaviour(const Json& net, const std::string& kind, const std::string& path) const {
        AdSimBehaviour b;
        const Json& j = Object(net, kind, path);
        const std::string p = path + kind + ".";
        b.fillRate = Rate(j, "fillRate", p, b.fillRate);
        b.loadFailureRate = Rate(j, "loadFailureRate", p, b.loadFailureRate);
        b.showFailureRate = Rate(j, "showFailureRate", p, b.showFailureRate);
        if (j.contains("loadLatency")) {
            const Json& l = j.at("loadLatency");
            // The size is checked before the elements are read. [1, 1] passes and gives a fixed
            // latency, [2, 1] throws; DrawLoad relies on min not exceeding max.
            if (!l.is_array() || l.size() != 2 || !l[0].is_number() || !l[1].is_number() || l[0].get<double>() < 0.0 ||
                l[1].get<double>() < l[0].get<double>())
                throw ContentError(source, p + "loadLatency", "[min, max] seconds with 0 <= min <= max");
            b.latencyMin = l[0].get<double>();
            b.latencyMax = l[1].get<double>();
        }
        if (j.contains("skippable")) {
            if (!j.at("skippable").is_boolean()) throw ContentError(source, p + "skippable", "true or false");
            b.skippable = j.at("skippable").get<bool>();
        }
        if (j.contains("seed")) {
            // The JSON library stores parsed non-negative integers as unsigned, so -1 and 1.5 are
            // both rejected.
            if (!j.at("seed").is_number_unsigned()) throw ContentError(source, p + "seed", "a non-negative integer");
            b.seed = j.at("seed").get<uint32_t>();
        }
        if (j.contains("placement")) b.placement = Text(j, "placement", p);
        return b;
    }
};

// Null until Current or Use fills it, and again after ResetCurrent.
std::unique_ptr<AdSimulatorSettings>& Slot() {
    static std::unique_ptr<AdSimulatorSettings> s;
    return s;
}

}  // namespace

const char* AdSimNetworkName(AdSimNetwork n) {
    switch (n) {
        case AdSimNetwork::AppLovin: return "AppLovin";
        case AdSimNetwork::AdMob: return "AdMob";
        case AdSimNetwork::Vendorads: return "Vendorads";
    }
    return "?";
}

// Parse also uses these strings as the JSON keys of the behaviours, so changing one changes the
// file format.
const char* AdSimKindName(AdSimKind k) {
    switch (k) {
        case AdSimKind::Interstitial: return "interstitial";
        case AdSimKind::Rewarded: return "rewarded";
        case AdSimKind::Banner: return "banner";
        case AdSimKind::Native: return "native";
    }
    return "?";
}

// The enum values are the indices, so a new network or kind needs a larger behaviours_ table.
// Pairs that Parse does not read, such as AppLovin native, hold the defaults.
const AdSimBehaviour& AdSimulatorSettings::Behaviour(AdSimNetwork n, AdSimKind k) const {
    return behaviours_[static_cast<int>(n)][static_cast<int>(k)];
}
AdSimBehaviour& AdSimulatorSettings::Behaviour(AdSimNetwork n, AdSimKind k) {
    return behaviours_[static_cast<int>(n)][static_cast<int>(k)];
}

const std::string& AdSimulatorSettings::VendoradsDefaultPlacement() const {
    return Behaviour(AdSimNetwork::Vendorads, AdSimKind::Interstitial).placement;
}

// Tries the interstitial's placement, then the rewarded one's, so the interstitial wins if both
// names are equal. Returns null for an unknown name; the pointer is into this object and lasts no
// longer than it does.
const AdSimBehaviour* AdSimulatorSettings::VendoradsPlacement(const std::string& placement) const {
    const std::string& name = placement.empty() ? VendoradsDefaultPlacement() : placement;
    for (AdSimKind k : {AdSimKind::Interstitial, AdSimKind::Rewarded}) {
        const AdSimBehaviour& b = Behaviour(AdSimNetwork::Vendorads, k);
        if (b.placement == name) return &b;
    }
    return nullptr;
}

AdSimulatorSettings AdSimulatorSettings::Parse(const nlohmann::json& j, const std::string& source) {
    const Reader r{source};
    if (!j.is_object()) throw ContentError(source, "", "an object with AppLovin, AdMob and Vendorads");
    AdSimulatorSettings s;

    const Json& al = r.Object(j, "AppLovin", "");
    s.appLovinSdkKey = r.Text(al, "sdkKey", "AppLovin.");
    const Json& alUnits = r.Object(al, "adUnits", "AppLovin.");
    s.appLovinInterUnit = r.Text(alUnits, "interstitial", "AppLovin.adUnits.");
    s.appLovinRewardUnit = r.Text(alUnits, "rewarded", "AppLovin.adUnits.");
    s.appLovinBannerUnit = r.Text(alUnits, "banner", "AppLovin.adUnits.");
    // Behaviours sit beside adUnits, not in it: AppLovin.adUnits.banner is the unit,
    // AppLovin.banner the behaviour object.
    for (AdSimKind k : {AdSimKind::Interstitial, AdSimKind::Rewarded, AdSimKind::Banner})
        s.Behaviour(AdSimNetwork::AppLovin, k) = r.Behaviour(al, AdSimKindName(k), "AppLovin.");

    const Json& am = r.Object(j, "AdMob", "");
    s.admobAppId = r.Text(am, "appId", "AdMob.");
    const Json& amUnits = r.Object(am, "adUnits", "AdMob.");
    s.admobInterUnit = r.Text(amUnits, "interstitial", "AdMob.adUnits.");
    s.admobRewardUnit = r.Text(amUnits, "rewarded", "AdMob.adUnits.");
    s.admobBannerUnit = r.Text(amUnits, "banner", "AdMob.adUnits.");
    s.admobNativeUnit = r.Text(amUnits, "native", "AdMob.adUnits.");
    for (AdSimKind k : {AdSimKind::Interstitial, AdSimKind::Rewarded, AdSimKind::Banner, AdSimKind::Native})
        s.Behaviour(AdSimNetwork::AdMob, k) = r.Behaviour(am, AdSimKindName(k), "AdMob.");
    if (!am.contains("nativeCreatives") || !am.at("nativeCreatives").is_array() || am.at("nativeCreatives").empty())
        throw ContentError(source, "AdMob.nativeCreatives", "a non-empty array");
    const Json& creatives = am.at("nativeCreatives");
    for (size_t i = 0; i < creatives.size(); ++i) {
        // The second creative gets "AdMob.nativeCreatives[1].", so an error points at the exact
        // entry.
        const std::string p = "AdMob.nativeCreatives[" + std::to_string(i) + "].";
        const Json& c = creatives[i];
        if (!c.is_object()) throw ContentError(source, p, "an object");
        AdSimNativeCreative nc;
        nc.headline = r.Text(c, "headline", p);
        nc.body = r.Text(c, "body", p);
        nc.callToAction = r.Text(c, "callToAction", p);
        // From here on the keys are optional and fall back to the defaults of AdSimNativeCreative.
        // Unlike the texts above, advertiser may be an empty string.
        if (c.contains("advertiser")) {
            if (!c.at("advertiser").is_string()) throw ContentError(source, p + "advertiser", "a string");
            nc.advertiser = c.at("advertiser").get<std::string>();
        }
        if (c.contains("starRating")) {
            if (!c.at("starRating").is_number() || c.at("starRating").get<double>() < 0.0 ||
                c.at("starRating").get<double>() > 5.0)
                throw ContentError(source, p + "starRating", "a number from 0 to 5");
            nc.starRating = c.at("starRating").get<double>();
        }
        if (c.contains("icon")) {
            if (!c.at("icon").is_boolean()) throw ContentError(source, p + "icon", "true or false");
            nc.hasIcon = c.at("icon").get<bool>();
        }
        if (c.contains("mainImages")) {
            if (!c.at("mainImages").is_number_unsigned() || c.at("mainImages").get<int>() > 8)
                throw ContentError(source, p + "mainImages", "an integer from 0 to 8");
            nc.mainImages = c.at("mainImages").get<int>();
        }
        s.nativeCreatives.push_back(nc);
    }

    const Json& va = r.Object(j, "Vendorads", "");
    s.vendoradsGameId = r.Text(va, "gameId", "Vendorads.");
    for (AdSimKind k : {AdSimKind::Interstitial, AdSimKind::Rewarded}) {
        AdSimBehaviour b = r.Behaviour(va, AdSimKindName(k), "Vendorads.");
        // Reader accepts a missing placement, but VendoradsPlacement searches by this name, so
        // here it is required.
        if (b.placement.empty())
            throw ContentError(source, std::string("Vendorads.") + AdSimKindName(k) + ".placement", "a placement name");
        s.Behaviour(AdSimNetwork::Vendorads, k) = b;
    }
    return s;
}

AdSimulatorSettings AdSimulatorSettings::LoadFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file, "", "a readable file");
    // With exceptions turned off, bad JSON yields a discarded value, which becomes a ContentError,
    // the type Current catches.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) throw ContentError(file, "", "valid JSON");
    return Parse(j, file);
}

// The returned reference is valid until Use or ResetCurrent replaces the object. A ContentError
// from the file is logged and falls through to the resource; one from the resource goes to the
// caller and leaves the slot empty, so the next call tries again.
const AdSimulatorSettings& AdSimulatorSettings::Current() {
    auto& slot = Slot();
    if (slot) return *slot;
    const std::string file = Application::options().Get("ads-config");
    if (!file.empty()) {
        try {
            slot = std::make_unique<AdSimulatorSettings>(LoadFile(file));
            return *slot;
        } catch (const ContentError& e) {
            Debug::LogError(std::string("--ads-config ignored: ") + e.what());
        }
    }
    slot = std::make_unique<AdSimulatorSettings>(Parse(Resources::ReadJson("AdNetworks"), "AdNetworks.json"));
    return *slot;
}

// The copy is made before the old settings are released, so s may be the object that Current
// returned.
void AdSimulatorSettings::Use(const AdSimulatorSettings& s) { Slot() = std::make_unique<AdSimulatorSettings>(s); }
void AdSimulatorSettings::ResetCurrent() { Slot().reset(); }

}  // namespace eng
