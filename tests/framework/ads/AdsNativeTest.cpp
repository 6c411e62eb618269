/*
 * Checks how a native ad panel requests an ad, fills its elements from it and gives it up again.
 * The panel asks the manager for the loaded ad, shows or hides each element by what the ad
 * contains, registers the views with the ad and grows into place over the following frames. The
 * manager meanwhile loads the next ad, which waits until the panel is hidden and asks again. Tests
 * choose the ad content before creating the manager, then build the panel and inspect both.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/sdk/AdMobUnifiedNativeAd.h"
#include "framework/ads/AdsAdmobNative.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

// The text is fixed; the parameters are the parts that change the panel's layout. A rating of 0
// means unrated and an empty advertiser means none.
eng::AdSimNativeCreative Creative(double rating, bool icon, int images, std::string advertiser) {
    eng::AdSimNativeCreative c;
    c.headline = "Sky Garden";
    c.body = "Grow a floating island.";
    c.advertiser = std::move(advertiser);
    c.callToAction = "Install";
    c.starRating = rating;
    c.hasIcon = icon;
    c.mainImages = images;
    return c;
}

class AdsNativeTest : public AdsFixture {
protected:
    // A panel with one child object per element, hidden as the end screen leaves it.
    AdsAdmobNative* MakePanel() {
        eng::GameObject* root = eng::GameObject::Create("NativePanel");
        panel = root->AddComponent<AdsAdmobNative>();
        // Views are given to the elements before the panel is hidden or filled, so that each has
        // its own object to toggle and register. The final hide puts the panel in the state a
        // first request expects.
        for (auto* e : {&panel->adImage, &panel->adImageAlt, &panel->adChoices, &panel->adHeadline, &panel->adBodyText,
                        &panel->adAdvertiser, &panel->adCallToAction, &panel->adRatingOn, &panel->adRatingOff})
            e->view = eng::GameObject::Create("Element", root->transform());
        panel->HideNativeAds();
        return panel;
    }
    void UseCreatives(std::vector<eng::AdSimNativeCreative> c) { settings.nativeCreatives = std::move(c); }

    AdsAdmobNative* panel = nullptr;
};

TEST_F(AdsNativeTest, RatedAdFillsTheRatingBarAndHidesTheBody) {
    UseCreatives({Creative(4.5, true, 1, "Cloudworks")});
    Make();
    MakePanel();
    std::vector<bool> results;
    panel->LoadAndShowNativeAds([&](bool shown) { results.push_back(shown); });
    // The ad is already loaded, so the callback runs inside the request and no frames are needed.
    ASSERT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(panel->hasShownAds);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->transform()->localScale().x, 0.0f) << "grows from nothing";
    EXPECT_EQ(panel->ratingFill, 0.0f);
    Pump(1.2f);
    // The bar fills to the rating's share of five stars: 4.5 / 5 = 0.9. It starts at 0, and 1.2 s
    // is enough for the animation to finish.
    EXPECT_FLOAT_EQ(panel->ratingFill, 0.9f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->adHeadline.alpha, 1.0f);
    EXPECT_TRUE(panel->adRatingOn.shown);
    EXPECT_TRUE(panel->adRatingOff.shown);
    EXPECT_FALSE(panel->adBodyText.shown);
    EXPECT_TRUE(panel->adImage.shown);
    EXPECT_FALSE(panel->adImageAlt.shown);
    EXPECT_EQ(panel->adAdvertiser.text, "Cloudworks");
    EXPECT_EQ(panel->adHeadline.text, "Sky Garden");
    // The ad must be given the same objects the player sees, the headline and the image slot that
    // holds the icon.
    EXPECT_EQ(panel->m_unifiedNativeAd->RegisteredView("headline"), panel->adHeadline.view.get());
    EXPECT_EQ(panel->m_unifiedNativeAd->RegisteredView("icon"), panel->adImage.view.get());
}

TEST_F(AdsNativeTest, UnratedAdWithoutIconOrAdvertiserShowsBodyAndMainImage) {
    UseCreatives({Creative(0.0, false, 2, "")});
    Make();
    MakePanel();
    // An empty callback is accepted, for callers that do not need the result.
    panel->LoadAndShowNativeAds({});
    ASSERT_TRUE(panel->hasShownAds);
    EXPECT_TRUE(panel->adBodyText.shown);
    EXPECT_EQ(panel->adBodyText.text, "Grow a floating island.");
    EXPECT_FALSE(panel->adRatingOn.shown);
    EXPECT_FALSE(panel->adImage.shown);
    ASSERT_TRUE(panel->adImageAlt.shown);
    // With no icon the alternate slot takes a main image, the first of the two here.
    EXPECT_EQ(panel->adImageAlt.image, panel->m_unifiedNativeAd->GetImageTextures().front());
    EXPECT_FALSE(panel->adAdvertiser.shown);
    EXPECT_EQ(panel->m_unifiedNativeAd->RegisteredView("body"), panel->adBodyText.view.get());
}

TEST_F(AdsNativeTest, PanelAlreadyShowingIgnoresAnotherRequest) {
    Make();
    MakePanel();
    panel->LoadAndShowNativeAds({});
    ASSERT_TRUE(panel->hasShownAds);
    // Holding the pointer lets the test ask whether the ad was destroyed after the panel has let
    // go of it.
    auto first = panel->m_unifiedNativeAd;
    Pump(2.0f);  // the next native ad is ready
    ASSERT_TRUE(ads->ADMOB_NATIVE_OBJ->IsLoaded());
    bool called = false;
    panel->LoadAndShowNativeAds([&](bool) { called = true; });
    // The ignored request gets no callback at all, so a caller cannot count on an answer while the
    // panel is showing.
    EXPECT_FALSE(called);
    EXPECT_EQ(panel->m_unifiedNativeAd, first);
    EXPECT_TRUE(ads->ADMOB_NATIVE_OBJ->IsLoaded()) << "the ready ad stays for the next showing";

    panel->HideNativeAds();
    EXPECT_TRUE(first->IsDestroyed()) << "the panel destroys the ad it held";
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Hiding makes the panel ready for another request, which takes the ad that was left waiting.
    panel->LoadAndShowNativeAds({});
    EXPECT_NE(panel->m_unifiedNativeAd, first);
}

TEST_F(AdsNativeTest, NoNativeAdHidesThePanel) {
    settings.Behaviour(N::AdMob, K::Native).fillRate = 0.0;
    Make();
    MakePanel();
    std::vector<bool> results;
    // Here the callback does run, with false, so a caller can tell an empty result from an ignored
    // request.
    panel->LoadAndShowNativeAds([&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(panel->hasShownAds);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Count("sendTrackingAdsNativeNoFill"), 1);
}

TEST_F(AdsNativeTest, AdWithoutMainImageIsDroppedAndTheNextRequested) {
    // Zero main images makes the ad unusable even though it has an icon.
    UseCreatives({Creative(4.0, true, 0, "Cloudworks")});
    Make();
    Pump(2.0f);
    EXPECT_FALSE(ads->ADMOB_NATIVE_OBJ->IsLoaded());
    EXPECT_EQ(ads->Admob_unifiedNativeAd, nullptr);
    int dropped = 0;
    for (const auto& l : logs) dropped += l.second.find("without a main image") != std::string::npos;
    // Make runs 1 s and the pump 2 s more. At 0.5 s a load, that leaves room for at least three
    // rounds of load, drop and request.
    EXPECT_GE(dropped, 3) << "each dropped ad is followed by a new request";
}

TEST_F(AdsNativeTest, NativeObjectStaysListedOnce) {
    Make();
    MakePanel();
    // Each round uses up the ad and loads another, which lists the object again. If its old entry
    // stayed behind under another key, the list would grow.
    for (int i = 0; i < 3; ++i) {
        panel->LoadAndShowNativeAds({});
        panel->HideNativeAds();
        Pump(1.0f);
    }
    EXPECT_EQ(ads->m_NativeAdsList.size(), 1u);
}

TEST_F(AdsNativeTest, TestSwitchHandsOutAnEmptyAd) {
    Make();
    ads->isTestNative = true;
    bool ok = false;
    // Starts with a real ad, so the null seen at the end must have come from the callback. Success
    // with a null ad is a valid result under this switch, and receivers have to handle it.
    AdsManager::NativeAdPtr got = std::make_shared<eng::AdMobUnifiedNativeAd>(Creative(1, true, 1, ""), 0);
    ads->ShowNativeAds([&](bool s, AdsManager::NativeAdPtr ad) {
        ok = s;
        got = ad;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(Count("sendTrackingAdsNative"), 1);
}

}  // namespace
