/*
 * Holds one native ad: the creative's texts and rating, its generated images, and a table from
 * asset name to the game object that shows it. The getters read members that are set in the
 * constructor and not changed afterwards, so they still answer after Destroy, which ends
 * registration and empties the table.
 */
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/AdSimulatorImage.h"
#include "engine/sdk/AdSimulatorSettings.h"

namespace eng {

class GameObject;

// A loaded AdMob native ad: its assets and the views registered to show them.
class AdMobUnifiedNativeAd {
public:
    AdMobUnifiedNativeAd(const AdSimNativeCreative& creative, int serial);

    std::string GetHeadlineText() const { return creative_.headline; }
    std::string GetBodyText() const { return creative_.body; }
    std::string GetAdvertiserText() const { return creative_.advertiser; }
    std::string GetCallToActionText() const { return creative_.callToAction; }
    double GetStarRating() const { return creative_.starRating; }
    // Null when the creative has no icon.
    std::shared_ptr<AdSimulatorImage> GetIconTexture() const { return icon_; }
    // The list is copied, but the images in it are shared with the ad.
    std::vector<std::shared_ptr<AdSimulatorImage>> GetImageTextures() const { return images_; }
    std::shared_ptr<AdSimulatorImage> GetAdChoicesLogoTexture() const { return adChoices_; }

    // Registration fails for a missing object or a destroyed ad.
    bool RegisterHeadlineTextGameObject(GameObject* go) { return Register("headline", go); }
    // Each wrapper fixes the asset name, which is also the key that RegisteredView expects.
    bool RegisterBodyTextGameObject(GameObject* go) { return Register("body", go); }
    bool RegisterAdvertiserTextGameObject(GameObject* go) { return Register("advertiser", go); }
    bool RegisterCallToActionGameObject(GameObject* go) { return Register("callToAction", go); }
    bool RegisterIconImageGameObject(GameObject* go) { return Register("icon", go); }
    bool RegisterImageGameObject(GameObject* go) { return Register("image", go); }
    bool RegisterAdChoicesLogoGameObject(GameObject* go) { return Register("adChoices", go); }
    // The object registered for an asset ("headline", "icon", ...), or null.
    GameObject* RegisteredView(const std::string& asset) const;

    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    int Serial() const { return serial_; }

private:
    bool Register(const std::string& asset, GameObject* go);

    AdSimNativeCreative creative_;
    // Goes into the icon and main image names, such as native_3_icon for serial 3.
    int serial_;
    std::shared_ptr<AdSimulatorImage> icon_;
    std::vector<std::shared_ptr<AdSimulatorImage>> images_;
    std::shared_ptr<AdSimulatorImage> adChoices_;
    std::map<std::string, Ref<GameObject>> views_;
    // Atomic, so that IsDestroyed can be asked from a thread other than the one calling Destroy.
    std::atomic<bool> destroyed_{false};
};

}  // namespace eng
