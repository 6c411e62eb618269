// AdsManager: the Vendorads network.
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "framework/ads/AdsManager.h"

// Connects a network whose SDK keeps its own ads loaded, so there are no load calls or retries
// here. Both objects are listed from the start and stay listed, and readiness is asked of the SDK
// for the current placement. A show passes through one shared method, and its result returns by
// way of the main thread's queue to end the pending request.
void AdsManager::Vendorads_Init() {
    eng::VendoradsSdk::Initialize(VENDORADS_GAME_ID, false);

    VENDORADS_REWARD_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkReward[AdsNetwork::VENDORADS],
                                                           VENDORADS_ZONE_REWARD, 0, true, 0, 0);
    // The check is stored inside the object it examines. Capturing the shared pointer there would
    // make the object own itself and never be freed, so the lambda holds a weak one and reports
    // not ready once the object is gone.
    std::weak_ptr<AdsDisplayObj> reward = VENDORADS_REWARD_OBJ;
    VENDORADS_REWARD_OBJ->OnCheckLoaded = [reward] {
        auto o = reward.lock();
        return o && eng::VendoradsSdk::IsReady(o->adsPlacement.placement);
    };
    VENDORADS_REWARD_OBJ->ShowAds = [this] { Vendorads_ShowReward(); };
    AddAdsDisplayObj(AdsType::REWARDED, VENDORADS_REWARD_OBJ);

    VENDORADS_INTER_OBJ = std::make_shared<AdsDisplayObj>(m_ActiveAdsNetworkInter[AdsNetwork::VENDORADS],
                                                          VENDORADS_ZONE_INTER, 0, true, 0, 0);
    std::weak_ptr<AdsDisplayObj> inter = VENDORADS_INTER_OBJ;
    VENDORADS_INTER_OBJ->OnCheckLoaded = [inter] {
        auto o = inter.lock();
        return o && eng::VendoradsSdk::IsReady(o->adsPlacement.placement);
    };
    VENDORADS_INTER_OBJ->ShowAds = [this] { Vendorads_ShowInter(); };
    AddAdsDisplayObj(AdsType::INTER, VENDORADS_INTER_OBJ);
}

// Asks the SDK directly, as the isLoaded flag is not maintained for this network.
bool AdsManager::Vendorads_IsReadyInter() const {
    return VENDORADS_INTER_OBJ && eng::VendoradsSdk::IsReady(VENDORADS_INTER_OBJ->adsPlacement.placement);
}

bool AdsManager::Vendorads_IsReadyReward() const {
    return VENDORADS_REWARD_OBJ && eng::VendoradsSdk::IsReady(VENDORADS_REWARD_OBJ->adsPlacement.placement);
}

void AdsManager::Vendorads_ShowInter() {
    VENDORADS_INTER_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    RemoveAdsDisplayObj(AdsType::INTER, VENDORADS_INTER_OBJ);
    Vendorads_ShowVendoradsAd(VENDORADS_INTER_OBJ->adsPlacement.placement);
    // The SDK keeps its own ads loaded; readiness is the object's check.
    AddAdsDisplayObj(AdsType::INTER, VENDORADS_INTER_OBJ);
}

void AdsManager::Vendorads_ShowReward() {
    VENDORADS_REWARD_OBJ->adsNetworkObj->lastShown = eng::Clock::UtcNow();
    // Removed and added back around the show, so the list weighs the object with its new
    // lastShown.
    RemoveAdsDisplayObj(AdsType::REWARDED, VENDORADS_REWARD_OBJ);
    Vendorads_ShowVendoradsAd(VENDORADS_REWARD_OBJ->adsPlacement.placement);
    AddAdsDisplayObj(AdsType::REWARDED, VENDORADS_REWARD_OBJ);
}

void AdsManager::Vendorads_ShowVendoradsAd(const std::string& zone) {
    // Remembered for the log line in the result handler, since the SDK's result does not carry the
    // zone.
    VENDORADS_CURRENT_ZONE = zone;
    eng::VendoradsSdk::ShowOptions options;
    auto self = Self();
    // The result arrives on the SDK's thread: hand it to the main thread.
    options.resultCallback = [self](eng::VendoradsSdk::ShowResult result) {
        Queue(self, [result](AdsManager& m) { m.Vendorads_AdCallbackhandler(result); });
    };
    if (eng::VendoradsSdk::IsReady(zone)) {
        // Audio is paused only on the path that really shows an ad.
        SetAudioPause(true);
        eng::VendoradsSdk::Show(zone, options);
    }
}

void AdsManager::Vendorads_AdCallbackhandler(eng::VendoradsSdk::ShowResult result) {
    switch (result) {
        case eng::VendoradsSdk::ShowResult::Finished:
        case eng::VendoradsSdk::ShowResult::Skipped:
            ShowVideoAdsDoneCallback(true, AdError::NONE);
            break;
        // Any result not named above counts as a failed show and still ends the request.
        default:
            eng::Debug::Log("Vendorads: the ad failed to show at " + VENDORADS_CURRENT_ZONE);
            ShowVideoAdsDoneCallback(false, AdError::SHOW_FAIL);
            break;
    }
    VENDORADS_CURRENT_ZONE.clear();
}
