/*
 * Checks which network's banner strip ends up on screen as banners are shown, hidden, reloaded and
 * swapped. A test builds a manager, calls ShowBanner or HideBanner, pumps frames so loads and
 * retries land, then compares the simulator's visible strips with the manager's current pick and
 * list keys. The pick goes to the lowest key, and a show raises the shown network's key by 25, so
 * AdMob moves from 1 to 26 to 51 while AppLovin waits at 903.
 */
#include <gtest/gtest.h>

#include "engine/sdk/AdMobBannerView.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

class AdsBannerTest : public AdsFixture {
protected:
    // The networks whose banner strips are on screen.
    std::vector<std::string> Strips() {
        std::vector<std::string> out;
        for (const auto& b : eng::AdSimulator::Presenter().VisibleBanners()) out.push_back(b.network);
        return out;
    }
    // The list is keyed by weight, so the object's present key is found by searching the values.
    // -1 means the object is not listed.
    int BannerKey(const AdsManager::DisplayPtr& obj) {
        for (const auto& [k, o] : ads->m_BannerAdsList)
            if (o == obj) return k;
        return -1;
    }
};

TEST_F(AdsBannerTest, ShowsTheAdMobStripAtTheBottomAndOnlyOnce) {
    Make();
    ads->ShowBanner();
    ads->ShowBanner();
    Pump(1.0f);
    EXPECT_EQ(Count("sendTrackingAdsBanner"), 1) << "a second ShowBanner does nothing";
    EXPECT_EQ(ads->m_currentBannerAds, ads->ADMOB_BANNER_OBJ);
    EXPECT_EQ(Strips(), std::vector<std::string>{"AdMob"});
    EXPECT_EQ(ads->Admob_bannerAds->Position(), eng::AdMobBannerView::AdPosition::Bottom);
    EXPECT_EQ(BannerKey(ads->ADMOB_BANNER_OBJ), 26);

    // A hard hide takes the strip down and also clears the previous pick, so nothing is left for a
    // later show to resume.
    ads->HideBanner(true);
    EXPECT_TRUE(Strips().empty());
    EXPECT_FALSE(ads->IsShowingBannerAds());
    EXPECT_EQ(ads->m_previousBannerAds, nullptr);
}

TEST_F(AdsBannerTest, SoftHideThenShowWithTheSamePickKeepsTheBanner) {
    Make();
    ads->ShowBanner();
    Pump(1.0f);
    // Kept to compare identity: a second show call would have replaced the view.
    eng::AdMobBannerView* view = ads->Admob_bannerAds.get();
    ads->HideBanner(false);
    EXPECT_EQ(Strips(), std::vector<std::string>{"AdMob"}) << "a soft hide leaves it on screen";
    ads->ShowBanner();
    Pump(1.0f);
    EXPECT_EQ(ads->Admob_bannerAds.get(), view) << "no new show call";
    EXPECT_EQ(Strips(), std::vector<std::string>{"AdMob"});
    EXPECT_EQ(BannerKey(ads->ADMOB_BANNER_OBJ), 51) << "re-weighed";
}

TEST_F(AdsBannerTest, SoftHideThenShowWithAnotherPickSwapsNetworks) {
    Make();
    ads->ShowBanner();
    Pump(1.0f);
    ads->HideBanner(false);
    // Reaching the failure limit takes AdMob out of the running, so the next pick is AppLovin
    // despite its much higher key. Setting the count directly saves playing through the failures.
    ads->ADMOB_BANNER_OBJ->noShownCount = AdsManager::AD_BANNER_ROTATION_FAILED_MAX;
    ads->ShowBanner();
    Pump(1.0f);
    EXPECT_EQ(ads->m_currentBannerAds, ads->APPLOVIN_BANNER_OBJ);
    EXPECT_EQ(Strips(), std::vector<std::string>{"AppLovin"});
    EXPECT_EQ(eng::AppLovinSdk::BannerBackgroundColor(ads->APPLOVIN_BANNER_OBJ->adsPlacement.placement),
              eng::Color::black());
}

TEST_F(AdsBannerTest, FourAdMobLoadFailuresForceAFreshPick) {
    settings.Behaviour(N::AdMob, K::Banner).fillRate = 0.0;
    Make();
    ads->ShowBanner();
    // Load (0.5 s) and three reloads, each 1 s after a failure; 1 s after the fourth failure
    // the banner gives up.
    Pump(2.0f);
    EXPECT_EQ(ads->ADMOB_BANNER_OBJ->reloadCount, 1);
    EXPECT_EQ(Count("sendTrackingAdsBanner"), 1);
    // Measured from ShowBanner, the reloads start at 1.5, 3.0 and 4.5 s and the banner gives up at
    // 6.0 s. The three checks fall at 2.0, 5.0 and 6.5 s, which is why they see one reload, then
    // three, then a cleared count.
    Pump(3.0f);
    EXPECT_EQ(Count("sendTrackingAdsBanner"), 1);
    EXPECT_EQ(ads->ADMOB_BANNER_OBJ->reloadCount, 3);
    Pump(1.5f);
    EXPECT_EQ(Count("sendTrackingAdsBanner"), 2) << "HideBanner(true) and ShowBanner ran";
    EXPECT_FALSE(ads->m_bForceChangeBanner);
    EXPECT_EQ(ads->ADMOB_BANNER_OBJ->noShownCount, 1);
    EXPECT_EQ(ads->ADMOB_BANNER_OBJ->reloadCount, 0);
    EXPECT_EQ(ads->m_currentBannerAds, ads->ADMOB_BANNER_OBJ) << "key 51 is still below AppLovin's 903";
    EXPECT_TRUE(ads->IsShowingBannerAds());
}

TEST_F(AdsBannerTest, AdMobBannerLoadedAfterAnotherNetworkTookOverHidesItself) {
    settings.Behaviour(N::AdMob, K::Banner).latencyMin = settings.Behaviour(N::AdMob, K::Banner).latencyMax = 2.0;
    Make();
    ads->ShowBanner();
    Pump(0.5f);
    ads->HideBanner(true);
    ads->ADMOB_BANNER_OBJ->noShownCount = AdsManager::AD_BANNER_ROTATION_FAILED_MAX;
    ads->ShowBanner();
    // A nonzero count makes the reset visible when the late load lands, about 2 s after the first
    // ShowBanner.
    ads->ADMOB_BANNER_OBJ->reloadCount = 1;
    Pump(2.0f);
    EXPECT_EQ(Strips(), std::vector<std::string>{"AppLovin"});
    EXPECT_EQ(ads->ADMOB_BANNER_OBJ->reloadCount, 0) << "its late load still counts as a success";
}

TEST_F(AdsBannerTest, NoBannerReadyReportsNoFill) {
    Make();
    for (auto* o : {&ads->ADMOB_BANNER_OBJ, &ads->APPLOVIN_BANNER_OBJ})
        (*o)->noShownCount = AdsManager::AD_BANNER_ROTATION_FAILED_MAX;
    // With both networks at the limit there is nothing to pick, so the no-fill report comes within
    // the call and no frames are pumped.
    ads->ShowBanner();
    EXPECT_EQ(Count("sendTrackingAdsBannerNoFill"), 1);
    EXPECT_FALSE(ads->IsShowingBannerAds());
    EXPECT_TRUE(Strips().empty());
}

}  // namespace
