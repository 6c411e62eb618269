/*
 * Shows one AdMob native ad on a panel of scene views. LoadAndShowNativeAds asks AdsManager for an
 * ad, LoadDataFromAds copies its content into the Elements and registers their views with it, and
 * Animate fades them in, pushing the state through ApplyToViews at each step. The Elements,
 * ratingFill and ratingTarget_ are the shared state between loading and drawing. The panel
 * destroys the ad it holds when it is replaced, hidden or destroyed.
 */
#include "framework/ads/AdsAdmobNative.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/sdk/AdMobUnifiedNativeAd.h"
#include "engine/sdk/AdOverlayArt.h"
#include "engine/sdk/AdSimulatorImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsManager.h"

// The flag is kept even when the view is missing or already gone, so shown tells what was asked
// for rather than what is on screen.
void AdsAdmobNative::Element::Show(bool on) {
    shown = on;
    if (eng::GameObject* go = view.get()) go->SetActive(on);
}

// Only the views are exposed as fields; text, image and alpha are filled in at run time from the
// ad.
void AdsAdmobNative::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("adImage", adImage.view);
    f("adImageAlt", adImageAlt.view);
    f("adChoices", adChoices.view);
    f("adHeadline", adHeadline.view);
    f("adBodyText", adBodyText.view);
    f("adAdvertiser", adAdvertiser.view);
    f("adCallToAction", adCallToAction.view);
    f("adRatingOn", adRatingOn.view);
    f("adRatingOff", adRatingOff.view);
}

void AdsAdmobNative::LoadAndShowNativeAds(std::function<void(bool)> callback) {
    // An ad already on the panel ends the request without calling the callback; HideNativeAds
    // clears the flag and permits a new load.
    if (hasShownAds) return;
    // The answer can come after the panel is destroyed, so the lambda holds a Ref and checks it
    // instead of capturing this.
    eng::Ref<AdsAdmobNative> self(this);
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    ads->ShowNativeAds([self, callback = std::move(callback)](bool isLoaded, NativeAdPtr adObject) {
        AdsAdmobNative* panel = self.get();
        if (!panel) {
            if (adObject) adObject->Destroy();  // nobody will show it
            return;
        }
        if (isLoaded)
            panel->ShowNativeAds(std::move(adObject));
        else
            panel->HideNativeAds();
        // Called after the panel has been shown or hidden, so the caller sees its final state.
        if (callback) callback(isLoaded);
    });
}

void AdsAdmobNative::ShowNativeAds(NativeAdPtr ad) {
    LoadDataFromAds(std::move(ad));
    gameObject()->SetActive(true);
    hasShownAds = true;
    // Starts at zero scale so the panel does not appear at full size before the animation grows
    // it. If loading already started a plain fade on an active panel, StartAnimations replaces it.
    transform()->SetLocalScale(eng::Vector3(0.0f, 0.0f, 0.0f));
    StartAnimations(true);
}

void AdsAdmobNative::HideNativeAds() {
    if (m_unifiedNativeAd) m_unifiedNativeAd->Destroy();
    m_unifiedNativeAd = nullptr;
    gameObject()->SetActive(false);
    hasShownAds = false;
}

void AdsAdmobNative::OnDestroy() {
    if (m_unifiedNativeAd) m_unifiedNativeAd->Destroy();
    m_unifiedNativeAd = nullptr;
}

namespace {

// Looks on the view itself before searching below it. Returns null for a missing view or widget,
// which callers treat as nothing to update.
template <class T>
T* WidgetOf(const AdsAdmobNative::Element& e) {
    eng::GameObject* go = e.view.get();
    if (!go) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    return go->GetComponentInChildren<T>(true);
}

void SetAlpha(eng::Graphic* g, float alpha) {
    eng::Color c = g->color;
    // Animate comes through here on every step, so an unchanged alpha is not written again.
    if (c.a == alpha) return;
    c.a = alpha;
    g->SetColor(c);
}

}  // namespace

// Makes each picture once per ad, keyed by the image pointer. The returned texture belongs to
// pictures_ and lives until LoadDataFromAds clears it; growth of the vector moves the owning
// pointers, not the textures.
eng::Texture* AdsAdmobNative::PictureFor(const std::shared_ptr<eng::AdSimulatorImage>& image) {
    if (!image) return nullptr;
    for (auto& [from, texture] : pictures_)
        if (from == image) return texture.get();
    pictures_.emplace_back(image, eng::AdOverlayArt::Picture(*image));
    return pictures_.back().second.get();
}

void AdsAdmobNative::ApplyPicture(Element& e) {
    eng::RawImage* raw = WidgetOf<eng::RawImage>(e);
    if (!raw) return;
    // The widget's own active flag decides, not e.shown. An inactive widget gets no texture, so no
    // picture is built for it.
    raw->SetTexture(raw->gameObject()->activeSelf() ? PictureFor(e.image) : nullptr);
    SetAlpha(raw, e.alpha);
}

void AdsAdmobNative::EnsureStars() {
    eng::Image* on = WidgetOf<eng::Image>(adRatingOn);
    eng::Image* off = WidgetOf<eng::Image>(adRatingOff);
    // Each strip is built once and then reused for later ads. The sprite is made from the texture,
    // so both are kept as members.
    auto strip = [](bool lit, std::unique_ptr<eng::Texture>& tex, std::unique_ptr<eng::Sprite>& sprite) {
        if (sprite) return sprite.get();
        tex = eng::AdOverlayArt::StarStrip(lit);
        sprite = eng::Sprite::Create(tex.get(), eng::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
        return sprite.get();
    };
    // Content may bring its own pictures; the star strips fill in otherwise.
    if (on && !on->sprite) on->SetSprite(strip(true, starsOnTexture_, starsOn_));
    if (off && !off->sprite) off->SetSprite(strip(false, starsOffTexture_, starsOff_));
    if (on) {
        on->SetType(eng::ImageType::Filled);
        on->fillMethod = eng::FillMethod::Horizontal;
        on->fillOrigin = 0;
    }
}

void AdsAdmobNative::ApplyToViews() {
    for (Element* e : {&adHeadline, &adBodyText, &adAdvertiser, &adCallToAction}) {
        if (eng::Text* t = WidgetOf<eng::Text>(*e)) {
            if (t->text() != e->text) t->SetText(e->text);
            SetAlpha(t, e->alpha);
        }
    }
    for (Element* e : {&adImage, &adImageAlt, &adChoices}) ApplyPicture(*e);
    // Must come before the fill amount is set, because it gives the lit strip its sprite and its
    // horizontal fill mode.
    EnsureStars();
    if (eng::Image* on = WidgetOf<eng::Image>(adRatingOn)) on->SetFillAmount(ratingFill);
}

// A failed registration is only logged; the element keeps its content and still fades in.
void AdsAdmobNative::Register(Element& e, bool (eng::AdMobUnifiedNativeAd::*reg)(eng::GameObject*),
                              const char* what) {
    e.alpha = 0.0f;  // fades in
    if (!((*m_unifiedNativeAd).*reg)(e.view.get()))
        eng::Debug::Log(std::string("AdsAdmobNative: could not register the ") + what + " view");
}

void AdsAdmobNative::LoadDataFromAds(NativeAdPtr ad) {
    if (!ad) return;
    // Loading the same ad again must not destroy it, hence the comparison before the old one is
    // released.
    if (m_unifiedNativeAd && m_unifiedNativeAd != ad) m_unifiedNativeAd->Destroy();
    m_unifiedNativeAd = std::move(ad);
    pictures_.clear();
    const eng::AdMobUnifiedNativeAd& a = *m_unifiedNativeAd;
    const auto icon = a.GetIconTexture();
    const auto images = a.GetImageTextures();
    const double rating = a.GetStarRating();
    const std::string advertiser = a.GetAdvertiserText();
    using U = eng::AdMobUnifiedNativeAd;

    // The icon has priority over the main image. Only the view that is used gets registered, and
    // the other is hidden.
    if (icon) {
        adImage.image = icon;
        adImage.Show(true);
        Register(adImage, &U::RegisterIconImageGameObject, "icon");
        adImageAlt.Show(false);
    } else {
        adImageAlt.image = images.empty() ? nullptr : images.front();
        adImageAlt.Show(!images.empty());
        if (!images.empty()) Register(adImageAlt, &U::RegisterImageGameObject, "image");
        adImage.Show(false);
    }

    // Rating and body text exclude each other: a rated ad shows stars, an unrated one its body
    // text. A rating of 4 gives a target of 4 / 5 = 0.8, and the bar starts empty.
    if (rating > 0.0) {
        adRatingOn.Show(true);
        adRatingOff.Show(true);
        ratingFill = 0.0f;
        ratingTarget_ = static_cast<float>(rating / 5.0);
        adBodyText.Show(false);
    } else {
        ratingTarget_ = 0.0f;
        adBodyText.text = a.GetBodyText();
        adBodyText.Show(true);
        Register(adBodyText, &U::RegisterBodyTextGameObject, "body");
        adRatingOn.Show(false);
        adRatingOff.Show(false);
    }

    if (!advertiser.empty()) {
        adAdvertiser.text = advertiser;
        adAdvertiser.Show(true);
        Register(adAdvertiser, &U::RegisterAdvertiserTextGameObject, "advertiser");
    } else {
        adAdvertiser.Show(false);
    }

    adCallToAction.text = a.GetCallToActionText();
    Register(adCallToAction, &U::RegisterCallToActionGameObject, "call to action");
    adChoices.image = a.GetAdChoicesLogoTexture();
    Register(adChoices, &U::RegisterAdChoicesLogoGameObject, "ad choices");
    adHeadline.text = a.GetHeadlineText();
    Register(adHeadline, &U::RegisterHeadlineTextGameObject, "headline");

    ApplyToViews();
    // An inactive panel starts no animation here; ShowNativeAds does so after activating it.
    if (isActiveAndEnabled()) StartAnimations(false);
}

void AdsAdmobNative::StartAnimations(bool scaleIn) {
    // Two running animations would both write the alphas and ratingFill, so the earlier one is
    // stopped first.
    StopCoroutine(animation_);
    animation_ = StartCoroutine(Animate(scaleIn, ratingTarget_));
}

eng::Routine AdsAdmobNative::Animate(bool scaleIn, float ratingTarget) {
    Element* fading[] = {&adImage, &adImageAlt, &adChoices, &adHeadline, &adBodyText, &adAdvertiser, &adCallToAction};
    // Starting from the current alpha avoids a jump: an element just registered starts at 0, while
    // one already at 1 stays at 1 throughout.
    const float startAlpha[] = {adImage.alpha,      adImageAlt.alpha,   adChoices.alpha, adHeadline.alpha,
                                adBodyText.alpha,   adAdvertiser.alpha, adCallToAction.alpha};
    float elapsed = 0.0f;
    // Panel scale and alphas over the first half second; the rating bar fills after it.
    while (true) {
        const float k = std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
        if (scaleIn) transform()->SetLocalScale(eng::Vector3(k, k, k));
        for (size_t i = 0; i < std::size(fading); ++i)
            fading[i]->alpha = startAlpha[i] + (1.0f - startAlpha[i]) * k;
        // Stays at 0 until the fade is over. With a target of 0.8, elapsed 0.75 gives r = 0.5 and
        // a fill of 0.4.
        const float r = std::clamp((elapsed - kFadeSeconds) / kFadeSeconds, 0.0f, 1.0f);
        ratingFill = ratingTarget * r;
        ApplyToViews();
        // Tested after the values are applied, and both ratios are clamped, so the last step lands
        // exactly on full alpha and the rating target even when a frame overshoots.
        if (elapsed >= 2.0f * kFadeSeconds) break;
        co_await eng::NextFrame{};
        elapsed += eng::Time::deltaTime;
    }
}
