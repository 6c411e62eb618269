/*
 * Drives the on-screen ad presenter and checks the widgets, callbacks and touch handling it
 * produces for full-screen ads, banners and the native panel. The base fixture hands the presenter
 * to AdSimulator and keeps a borrowed pointer. Most full-screen tests call Present and move the
 * countdown on with Tick, while the one that goes through the ad manager pumps frames instead.
 * What the presenter reports comes back through handlers that write into a Seen, and the widgets
 * are read through view(). Widget positions are valid only after a canvas update, so tests that
 * measure or tap force one first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/sdk/AdMobUnifiedNativeAd.h"
#include "engine/sdk/AdOverlayPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsAdmobNative.h"
#include "tests/framework/ads/AdsFixture.h"

using namespace eng;

namespace {

// An ad manager and stand-in SDKs, with the on-screen presenter in place of the headless one.
class AdOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto p = std::make_unique<AdOverlayPresenter>();
        // The raw pointer is taken before the move, because the move leaves p null. From then on
        // AdSimulator owns the presenter.
        overlay = p.get();
        AdSimulator::SetPresenter(std::move(p));
    }

    // Keeps the ends as a list rather than a flag, so a second close or a wrong reason shows up in
    // the comparison.
    struct Seen {
        int opened = 0;
        std::vector<AdPresentationEnd> closed;
    };
    // The lambdas hold s by reference, so the Seen has to outlive the ad it is passed to. The
    // middle handler is left empty.
    AdPresentationHandlers Handlers(Seen& s) {
        return {[&s] { ++s.opened; }, {}, [&s](AdPresentationEnd e) { s.closed.push_back(e); }};
    }
    // Takes a GameObject or a Component and counts a switched-off parent as inactive. Null gives
    // false, since both casts then yield null.
    static bool Active(const Object* o) {
        if (auto* go = dynamic_cast<const GameObject*>(o)) return go->activeInHierarchy();
        auto* c = dynamic_cast<const Component*>(o);
        return c && c->gameObject()->activeInHierarchy();
    }
    const AdOverlayPresenter::OverlayView& view() const { return overlay->overlay(); }

    AdOverlayPresenter* overlay = nullptr;
};

// One ad with the texts it should show. runningStatus is only a prefix: the test appends the
// seconds left, giving for example "Ad ends in 5 s".
struct OverlayCase {
    const char* name;
    AdPresentation ad;
    const char* headline;
    const char* runningStatus;
    const char* endedStatus;
};

class OverlayCaseTest : public AdOverlayTest, public ::testing::WithParamInterface<OverlayCase> {};

// Plays a five-second ad to its end in two ticks, 2.2 and 2.8, and checks the widgets before,
// between and after them.
TEST_P(OverlayCaseTest, CountsDownThenOffersTheCloseButton) {
    const OverlayCase& c = GetParam();
    Seen seen;
    GameObject::Create("Game UI")->ReplaceTransform(std::make_unique<RectTransform>());
    ASSERT_TRUE(overlay->Present(c.ad, Handlers(seen)));
    // The refused call must leave the first ad alone: opened stays at 1 and the texts below still
    // belong to c.ad.
    EXPECT_FALSE(overlay->Present(c.ad, {})) << "one full-screen ad at a time";
    EXPECT_EQ(seen.opened, 1);
    ASSERT_TRUE(view().canvas);
    EXPECT_EQ(Canvas::SortedCanvases().back(), view().canvas.get()) << "drawn above everything";
    EXPECT_EQ(view().network->text(), c.ad.network);
    EXPECT_EQ(view().headline->text(), c.headline);
    EXPECT_EQ(view().placement->text(), "Placement: " + c.ad.placement);
    EXPECT_EQ(view().countdown->text(), "5");
    EXPECT_EQ(view().status->text(), std::string(c.runningStatus) + "5 s");
    EXPECT_FALSE(Active(view().close.get()));
    EXPECT_EQ(Active(view().skip.get()), c.ad.skippable);

    // 2.8 of 5 seconds are left and the label rounds up to 3. The bar shows the elapsed share, 2.2
    // / 5 = 0.44.
    overlay->Tick(2.2f);
    EXPECT_EQ(view().countdown->text(), "3");
    EXPECT_NEAR(view().progress->fillAmount, 0.44f, 1e-3f);
    EXPECT_FALSE(overlay->Close()) << "no closing during the countdown";

    // The end of the countdown swaps the buttons but does not end the ad. No close is reported
    // until the viewer presses the button.
    overlay->Tick(2.8f);
    EXPECT_TRUE(Active(view().close.get()));
    EXPECT_FALSE(Active(view().countdown.get()));
    EXPECT_FALSE(Active(view().skip.get())) << "nothing left to skip";
    EXPECT_EQ(view().status->text(), c.endedStatus);
    EXPECT_TRUE(seen.closed.empty()) << "waits for the viewer";

    // The press must report exactly one end. The root is switched off, not destroyed, so it can
    // still be read here and used for a later ad.
    view().close->Press();
    EXPECT_EQ(seen.closed, std::vector<AdPresentationEnd>{AdPresentationEnd::Completed});
    EXPECT_FALSE(overlay->IsPresenting());
    EXPECT_FALSE(view().root->activeSelf());
}

// The first flag selects the reward wording, the second the skip button, and the last number is
// the length in seconds. The names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OverlayCaseTest,
    ::testing::Values(OverlayCase{"Interstitial", {"AdMob", "od-admob-inter", false, false, 5.0f}, "AdMob ad", "Ad ends in ",
                                  "Close the ad to continue"},
                      OverlayCase{"RewardedVideo", {"Vendorads", "rewardedVideo", true, true, 5.0f}, "Vendorads rewarded video",
                                  "Reward in ", "Reward earned!"},
                      OverlayCase{"SkippableVideo", {"AppLovin", "inter", false, true, 5.0f}, "AppLovin video", "Ad ends in ",
                                  "Close the ad to continue"}),
    [](const ::testing::TestParamInfo<OverlayCase>& i) { return std::string(i.param.name); });

TEST_F(AdOverlayTest, SkipButtonEndsTheVideoAndTheInstallButtonClicks) {
    Seen seen;
    int clicks = 0;
    AdPresentationHandlers h = Handlers(seen);
    h.clicked = [&clicks] { ++clicks; };
    ASSERT_TRUE(overlay->Present({"AppLovin", "reward", true, true, 5.0f}, std::move(h)));
    // A click is reported while the ad stays open: the countdown goes on and the list of ends
    // later holds just the skip.
    view().install->Press();
    EXPECT_EQ(clicks, 1);
    overlay->Tick(1.0f);
    // Skipping after 1 of 5 seconds ends even a rewarded ad as Skipped, not Completed.
    view().skip->Press();
    EXPECT_EQ(seen.closed, std::vector<AdPresentationEnd>{AdPresentationEnd::Skipped});
    EXPECT_FALSE(view().root->activeSelf());

    // The next ad reuses the screen and starts its countdown afresh.
    Seen next;
    ASSERT_TRUE(overlay->Present({"AdMob", "unit", false, false, 5.0f}, Handlers(next)));
    EXPECT_TRUE(view().root->activeSelf());
    EXPECT_EQ(view().countdown->text(), "5");
    // The skip button was on for the previous ad, so Present has to set it again from the new ad's
    // flag.
    EXPECT_FALSE(Active(view().skip.get()));
    EXPECT_FALSE(overlay->Skip()) << "not a skippable ad";
}

// Through the manager: the countdown runs on unscaled time while the game stands still.
TEST_F(AdOverlayTest, RewardedVideoFreezesTheGameUntilClosedAndPaysOut) {
    // With no fill from these two, the rewarded ad has to come from another network.
    for (N n : {N::AppLovin, N::Vendorads}) settings.Behaviour(n, K::Rewarded).fillRate = 0.0;
    Make();
    bool paid = false;
    AdError error = AdError::NONE;
    ads->ShowRewardedAds([&](bool ok, AdError e) {
        paid = ok;
        error = e;
    });
    // The ad opens within this half second, and the 5.5 seconds pumped below are enough for its
    // countdown to run out.
    Pump(0.5f);
    ASSERT_TRUE(overlay->IsPresenting());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(audioPauses, std::vector<bool>{true});
    Pump(5.5f);
    ASSERT_TRUE(Active(view().close.get())) << "the countdown ran with the time scale at 0";
    EXPECT_EQ(Time::timeScale, 0.0f) << "still open";
    EXPECT_FALSE(paid);
    view().close->Press();
    // The payout and the restored time scale are checked after another half second of frames, not
    // straight after the press.
    Pump(0.5f);
    EXPECT_TRUE(paid);
    EXPECT_EQ(error, AdError::NONE);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Comparing the whole list also catches a repeated pause or resume.
    EXPECT_EQ(audioPauses, (std::vector<bool>{true, false}));
}

TEST_F(AdOverlayTest, BannerStripsSitOnTheirEdgeWithTheNetworkName) {
    // The expected corners below are in these pixels, so the size is set before any banner canvas
    // is laid out.
    Screen::width = 720;
    Screen::height = 1280;
    // The last field picks the edge: false puts the strip at the bottom, true at the top.
    overlay->ShowBanner({7, "AdMob", "od-admob-banner", false});
    overlay->ShowBanner({8, "AppLovin", "banner", true});
    // No frame has run yet, so the layout is brought up to date by hand before the corners are
    // read.
    Canvas::ForceUpdateCanvases();
    GameObject* bottom = overlay->BannerStrip(7);
    GameObject* top = overlay->BannerStrip(8);
    ASSERT_TRUE(bottom && top);
    const Rect b = static_cast<RectTransform*>(bottom->transform())->rect();
    // Corner 0 is the bottom left, 1 is at the top and 2 is the top right. The width is therefore
    // corner 2's x minus corner 0's.
    Vector3 bc[4], tc[4];
    static_cast<RectTransform*>(bottom->transform())->GetWorldCorners(bc);
    static_cast<RectTransform*>(top->transform())->GetWorldCorners(tc);
    EXPECT_NEAR(bc[0].y, 0.0f, 0.5f) << "bottom strip on the bottom edge";
    EXPECT_NEAR(bc[2].x - bc[0].x, 720.0f, 0.5f) << "full width";
    EXPECT_NEAR(tc[1].y, 1280.0f, 0.5f) << "top strip on the top edge";
    EXPECT_NEAR(b.height, AdOverlayPresenter::kBannerHeight, 0.01f);
    EXPECT_EQ(bottom->transform()->Find("Network")->gameObject()->GetComponent<Text>()->text(), "AdMob test banner");
    EXPECT_EQ(top->transform()->Find("Network")->gameObject()->GetComponent<Text>()->text(), "AppLovin test banner");
    EXPECT_LT(overlay->bannerCanvas()->sortingOrder, AdOverlayPresenter::kOverlaySortingOrder)
        << "a full-screen ad covers the banner";

    // The id identifies a strip, so showing 7 again leaves two banners and not three.
    overlay->ShowBanner({7, "AdMob", "od-admob-banner", false});
    EXPECT_EQ(overlay->VisibleBanners().size(), 2u) << "showing again replaces the strip";
    overlay->HideBanner(7);
    // A frame passes before the lookup, so the strip need not vanish within HideBanner itself.
    Step(1);
    EXPECT_EQ(overlay->BannerStrip(7), nullptr);
    ASSERT_EQ(overlay->VisibleBanners().size(), 1u);
    EXPECT_EQ(overlay->VisibleBanners()[0].id, 8);
    overlay->HideBanner(8);
    // The shared canvas goes off with the last banner, and at once, as no frame runs in between.
    EXPECT_FALSE(overlay->bannerCanvas()->gameObject()->activeSelf());
}

// The end screens' native panel, built from its prefab.
class NativePanelTest : public AdOverlayTest {
protected:
    // Puts the panel under a canvas of its own and hides it, so a test starts with no ad showing.
    // The scene owns the returned panel.
    AdsAdmobNative* Place() {
        GameObject* canvas = GameObject::Create("EndScreen");
        canvas->ReplaceTransform(std::make_unique<RectTransform>());
        canvas->AddComponent<Canvas>();
        const GameObject* prefab = Resources::Load<GameObject>("Ads/NativePanel");
        // ASSERT_TRUE would not compile here, since gtest's fatal checks need a function that
        // returns void.
        EXPECT_TRUE(prefab);
        GameObject* go = Instantiate(prefab, canvas->transform());
        auto* p = go->GetComponent<AdsAdmobNative>();
        p->HideNativeAds();
        return p;
    }
    // The path is relative to the panel and must exist in the prefab, as the result of Find is
    // used unchecked.
    static Text* TextAt(AdsAdmobNative* p, const char* path) {
        return p->transform()->Find(path)->gameObject()->GetComponentInChildren<Text>(true);
    }
};

TEST_F(NativePanelTest, FillsItsWidgetsFromTheNativeAd) {
    AdSimNativeCreative c;
    c.headline = "Sky Garden";
    c.body = "Grow a floating island.";
    c.advertiser = "Cloudworks";
    c.callToAction = "Install";
    c.starRating = 4.5;
    c.hasIcon = true;
    c.mainImages = 1;
    settings.nativeCreatives = {c};
    Make();
    AdsAdmobNative* panel = Place();
    ASSERT_TRUE(panel->adRatingOn.view && panel->adCallToAction.view) << "prefab refs resolve";
    bool shown = false;
    // The callback must run before the call returns: shown is checked with no frame in between.
    panel->LoadAndShowNativeAds([&](bool s) { shown = s; });
    ASSERT_TRUE(shown);
    // Long enough for the fade to finish, so the alpha checks below can expect a full 1.
    Pump(1.2f);

    EXPECT_FLOAT_EQ(panel->ratingFill, 0.9f);
    EXPECT_FLOAT_EQ(panel->adHeadline.alpha, 1.0f);
    EXPECT_EQ(TextAt(panel, "Headline")->text(), "Sky Garden");
    EXPECT_EQ(TextAt(panel, "Advertiser")->text(), "Cloudworks");
    EXPECT_EQ(TextAt(panel, "CallToAction")->text(), "Install");
    EXPECT_FLOAT_EQ(TextAt(panel, "Headline")->color.a, 1.0f) << "faded in";
    // This pointer is used again after the second ad, so the same component has to be refilled and
    // not replaced.
    auto* icon = panel->transform()->Find("Icon")->gameObject()->GetComponent<RawImage>();
    ASSERT_TRUE(icon->texture);
    EXPECT_EQ(icon->texture->width(), 128);
    EXPECT_TRUE(panel->transform()->Find("AdChoices")->gameObject()->GetComponent<RawImage>()->texture);
    auto* rating = panel->transform()->Find("RatingOn")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(rating->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(rating->fillAmount, 0.9f) << "4.5 of 5 stars";
    ASSERT_TRUE(rating->sprite);
    EXPECT_FALSE(panel->transform()->Find("Body")->gameObject()->activeSelf()) << "the rating takes the body's place";
    EXPECT_FALSE(panel->transform()->Find("Image")->gameObject()->activeSelf());

    // The next ad's pictures replace the old ones; hidden elements drop theirs.
    c.hasIcon = false;
    // A rating of 0 counts as none, which brings the body text back; without an icon the main
    // image shows instead.
    c.starRating = 0;
    panel->LoadDataFromAds(std::make_shared<AdMobUnifiedNativeAd>(c, 99));
    Pump(1.2f);
    auto* image = panel->transform()->Find("Image")->gameObject()->GetComponent<RawImage>();
    ASSERT_TRUE(image->texture);
    EXPECT_GT(image->texture->width(), image->texture->height()) << "keeps the main image's shape";
    EXPECT_FALSE(icon->texture);
    EXPECT_EQ(TextAt(panel, "Body")->text(), "Grow a floating island.");
}

}  // namespace

namespace {

// Sends touches through Input and the player loop instead of calling Press, so hit testing decides
// which button gets them.
class AdOverlayInputTest : public AdOverlayTest {
protected:
    // Runs three frames, 0.05 s in all: touch down, touch up, and one with no touch, so the next
    // tap starts from a released state.
    static void Tap(Vector2 at) {
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            Input::BeginFrame();
            Input::FeedTouch(1, at, phase);
            PlayerLoop::RunFrame(1.0f / 60.0f);
        }
        Input::BeginFrame();
        PlayerLoop::RunFrame(1.0f / 60.0f);
    }
    // The midpoint of two opposite corners: (100, 40) and (200, 80) give (150, 60). The canvases
    // must be up to date, or the tap lands where the widget used to be.
    static Vector2 Centre(const Component* c) {
        Vector3 w[4];
        static_cast<const RectTransform*>(c->transform())->GetWorldCorners(w);
        return {(w[0].x + w[2].x) * 0.5f, (w[0].y + w[2].y) * 0.5f};
    }
};

// Taps reach the ad's buttons and never the game's buttons under the overlay.
TEST_F(AdOverlayInputTest, TapsGoToTheAdNotTheGameBelow) {
    GameObject* game = GameObject::Create("GameCanvas");
    game->ReplaceTransform(std::make_unique<RectTransform>());
    game->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("Play", game->transform());
    // The button fills the whole game canvas, so a tap that got past the ad would be counted
    // wherever it landed.
    static_cast<RectTransform*>(play->ReplaceTransform(std::make_unique<RectTransform>()))->StretchToParent();
    auto* face = play->AddComponent<Image>();
    auto* button = play->AddComponent<Button>();
    button->targetGraphic = face;
    int gameTaps = 0;
    button->onClick.AddListener([&gameTaps] { ++gameTaps; });

    Seen seen;
    ASSERT_TRUE(overlay->Present({"AdMob", "unit", true, true, 5.0f}, Handlers(seen)));
    Canvas::ForceUpdateCanvases();
    // A point near the screen corner, away from the ad's buttons, so just the backdrop is there to
    // stop it.
    Tap({20, 20});
    EXPECT_EQ(gameTaps, 0) << "the backdrop takes the tap";
    Tap(Centre(view().skip.get()));
    EXPECT_EQ(seen.closed, std::vector<AdPresentationEnd>{AdPresentationEnd::Skipped});

    ASSERT_TRUE(overlay->Present({"AdMob", "unit", false, false, 5.0f}, Handlers(seen)));
    overlay->Tick(5.0f);
    // The close button has just appeared, so the layout is updated again before its centre is
    // taken.
    Canvas::ForceUpdateCanvases();
    Tap(Centre(view().close.get()));
    EXPECT_EQ(seen.closed.size(), 2u);
    EXPECT_EQ(gameTaps, 0);
    // The same point as the first tap now counts, which shows that the overlay was what held it
    // back.
    Tap({20, 20});
    EXPECT_EQ(gameTaps, 1) << "with the ad gone the game gets its taps again";
}

}  // namespace
