/*
 * Mirrors a headless presenter's state in UI widgets. Presenting, skipping and closing go to
 * state_ first, and Sync then copies the current ad, its time left and the matching buttons to a
 * full-screen overlay. That overlay is built for the first ad and hidden between ads, so one set
 * of widgets serves them in turn. Banners follow their own path: state_ lists them, and each gets
 * a strip on a second canvas, with strips_ tying its id to the game object so that it can be
 * removed.
 */
#include "engine/sdk/AdOverlayPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/AdOverlayArt.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

const Color kBackdrop{0.07f, 0.08f, 0.13f, 0.97f};
const Color kBadge{1.0f, 0.80f, 0.16f};
const Color kBadgeText{0.22f, 0.16f, 0.02f};
const Color kGlass{1.0f, 1.0f, 1.0f, 0.16f};
const Color kInk{0.12f, 0.13f, 0.18f};
const Color kInstall{0.30f, 0.80f, 0.36f};

Color Lighter(Color c, float t) { return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a}; }

// The distance is negated because y grows upwards here, so a positive value drops the shadow below
// the graphic.
void DropShadow(Graphic* g, float distance, float alpha) {
    auto* s = g->gameObject()->AddComponent<Shadow>();
    s->effectColor = Color(0.0f, 0.0f, 0.0f, alpha);
    s->effectDistance = Vector2(0.0f, -distance);
}

Button* MakeButton(Image* face, std::function<void()> onClick) {
    auto* b = face->gameObject()->AddComponent<Button>();
    b->targetGraphic = face;
    b->onClick.AddListener(std::move(onClick));
    return b;
}

// Does nothing when the button has been destroyed and its reference gives null.
void SetActive(const Ref<Button>& b, bool on) {
    if (Button* p = b.get()) p->gameObject()->SetActive(on);
}

// The "Ad" marker every ad carries.
void Badge(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, int fontSize) {
    // One anchor serves as both anchors and the pivot, so pos runs from that corner of the parent
    // to the same corner of the badge: {0, 1} with {28, -40} means 28 in from the left and 40 down
    // from the top.
    RectTransform* rt = AdOverlayArt::Node("AdBadge", parent, anchor, anchor, anchor, pos, size);
    AdOverlayArt::AddImage(rt, "Sprites/circle", kBadge)->raycastTarget = false;
    RectTransform* label = AdOverlayArt::Node("Label", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AdOverlayArt::AddText(label, "Ad", fontSize, kBadgeText, TextAnchor::MiddleCenter, true);
}

}  // namespace

AdOverlayPresenter::AdOverlayPresenter() { state_.autoClose = false; }

AdOverlayPresenter::~AdOverlayPresenter() {
    // The buttons may outlive us until the end of the frame: cut them off.
    for (Button* b : {view_.close.get(), view_.skip.get(), view_.install.get()})
        if (b) b->onClick.RemoveAllListeners();
    // The canvases survive scene loads, so they would stay behind if the presenter did not destroy
    // them.
    if (GameObject* go = view_.root.get()) Object::Destroy(go);
    if (Canvas* c = bannerCanvas_.get()) Object::Destroy(c->gameObject());
}

bool AdOverlayPresenter::Present(const AdPresentation& ad, AdPresentationHandlers handlers) {
    // A refused ad leaves the screen as it was.
    if (!state_.Present(ad, std::move(handlers))) return false;
    Sync();
    return true;
}

void AdOverlayPresenter::Tick(float unscaledDt) {
    // The state advances first, so the overlay shows the time left after this frame, not before
    // it.
    state_.Tick(unscaledDt);
    if (state_.IsPresenting()) Sync();
}

// Sync follows even a refused skip; it only copies the state, so calling it again does no harm.
bool AdOverlayPresenter::Skip() {
    const bool done = state_.Skip();
    Sync();
    return done;
}

bool AdOverlayPresenter::Close() {
    const bool done = state_.Close();
    Sync();
    return done;
}

// Has no Sync of its own: while an ad is up, the next Tick refreshes the overlay.
bool AdOverlayPresenter::Click() { return state_.Click(); }

// Creates the widgets with empty texts and neutral colours, which Sync fills in for each ad. A
// node anchored from {0, 0} to {1, 1} takes its size relative to the parent, so a zero size covers
// the parent completely.
void AdOverlayPresenter::BuildOverlay() {
    Canvas* canvas = AdOverlayArt::MakeCanvas("AdOverlay", kOverlaySortingOrder);
    // Lets go of references to an earlier overlay that was destroyed.
    view_ = {};
    view_.canvas = canvas;
    view_.root = canvas->gameObject();
    Transform* root = canvas->transform();

    // Blocks every touch meant for the game below.
    RectTransform* backdrop = AdOverlayArt::Node("Backdrop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Its raycastTarget is left alone, while the decorative images below switch theirs off so that
    // they take no touches.
    AdOverlayArt::AddImage(backdrop, nullptr, kBackdrop);

    Badge(root, {0, 1}, {28, -40}, {78, 46}, 28);
    RectTransform* title = AdOverlayArt::Node("Network", root, {0, 1}, {0, 1}, {0, 1}, {124, -40}, {400, 46});
    view_.network = AdOverlayArt::AddText(title, "", 30, Color::white(), TextAnchor::MiddleLeft, true);

    // Countdown disc, replaced by the close button when it runs out.
    RectTransform* disc = AdOverlayArt::Node("Countdown", root, {1, 1}, {1, 1}, {1, 1}, {-28, -28}, {84, 84});
    AdOverlayArt::AddImage(disc, "Sprites/circle", kGlass)->raycastTarget = false;
    RectTransform* digits = AdOverlayArt::Node("Seconds", disc, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view_.countdown = AdOverlayArt::AddText(digits, "", 38, Color::white(), TextAnchor::MiddleCenter, true);

    // The buttons call back into the presenter; its destructor cuts them off.
    RectTransform* close = AdOverlayArt::Node("Close", root, {1, 1}, {1, 1}, {1, 1}, {-28, -28}, {84, 84});
    // Shares the countdown disc's rectangle, so Sync must show only one of the two at a time.
    Image* closeFace = AdOverlayArt::AddImage(close, "Sprites/circle", Color(0.97f, 0.97f, 0.99f));
    DropShadow(closeFace, 4.0f, 0.35f);
    RectTransform* cross = AdOverlayArt::Node("Cross", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    AdOverlayArt::AddImage(cross, "Sprites/Icons/cross", Color::white())->raycastTarget = false;
    view_.close = MakeButton(closeFace, [this] { Close(); });

    // Sits left of the disc on the same centre line: the disc covers 28 to 112 from the right edge
    // and this starts at 128, a gap of 16. Both centres are 70 below the top (28 + 84 / 2 and 34 +
    // 72 / 2).
    RectTransform* skip = AdOverlayArt::Node("Skip", root, {1, 1}, {1, 1}, {1, 1}, {-128, -34}, {150, 72});
    Image* skipFace = AdOverlayArt::AddImage(skip, "Sprites/circle", kGlass);
    RectTransform* skipLabel = AdOverlayArt::Node("Label", skip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AdOverlayArt::AddText(skipLabel, "Skip", 30, Color::white(), TextAnchor::MiddleCenter, true);
    view_.skip = MakeButton(skipFace, [this] { Skip(); });

    // The creative: a card in the network's colour.
    RectTransform* card = AdOverlayArt::Node("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {620, 780});
    // White until Sync tints it, since the same card is reused for ads of different networks.
    view_.card = AdOverlayArt::AddImage(card, "Sprites/panel_round", Color::white());
    view_.card->raycastTarget = false;
    RectTransform* halo = AdOverlayArt::Node("Halo", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {320, 320});
    AdOverlayArt::AddImage(halo, "Sprites/glow", Color(1, 1, 1, 0.45f))->raycastTarget = false;
    RectTransform* art = AdOverlayArt::Node("Art", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {230, 230});
    view_.art = AdOverlayArt::AddImage(art, "Sprites/Icons/video_ad", Color::white());
    view_.art->raycastTarget = false;
    view_.art->preserveAspect = true;
    RectTransform* headline = AdOverlayArt::Node("Headline", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {560, 60});
    Text* headlineText = AdOverlayArt::AddText(headline, "", 46, Color::white(), TextAnchor::MiddleCenter, true);
    // The headline contains the network's name, so a long one shrinks from 46 down to 24 before
    // any of it is cut off.
    headlineText->resizeTextForBestFit = true;
    headlineText->resizeTextMinSize = 24;
    headlineText->resizeTextMaxSize = 46;
    headlineText->verticalOverflow = VerticalWrapMode::Truncate;
    DropShadow(headlineText, 3.0f, 0.3f);
    view_.headline = headlineText;
    RectTransform* sub = AdOverlayArt::Node("Placement", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -104}, {560, 40});
    view_.placement = AdOverlayArt::AddText(sub, "", 28, Color(1, 1, 1, 0.88f), TextAnchor::MiddleCenter);
    RectTransform* install = AdOverlayArt::Node("Install", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {380, 124});
    Image* installFace = AdOverlayArt::AddImage(install, "Sprites/button_pill", kInstall);
    // Raised by 8 so that the text sits a little above the middle of the button picture.
    RectTransform* installLabel = AdOverlayArt::Node("Label", install, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {0, -8});
    Text* installText = AdOverlayArt::AddText(installLabel, "Install", 44, Color::white(), TextAnchor::MiddleCenter, true);
    DropShadow(installText, 3.0f, 0.3f);
    view_.install = MakeButton(installFace, [this] { Click(); });

    // How long is left, in words and as a bar.
    RectTransform* status = AdOverlayArt::Node("Status", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 130}, {640, 50});
    view_.status = AdOverlayArt::AddText(status, "", 30, Color(1, 1, 1, 0.9f), TextAnchor::MiddleCenter, true);
    RectTransform* track = AdOverlayArt::Node("Track", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 84}, {640, 14});
    AdOverlayArt::AddImage(track, "Sprites/square", Color(1, 1, 1, 0.18f))->raycastTarget = false;
    // The node always spans the whole track; the Filled type draws just the part given by the fill
    // amount, so progress needs no resizing.
    RectTransform* fill = AdOverlayArt::Node("Fill", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view_.progress = AdOverlayArt::AddImage(fill, "Sprites/square", Color::white());
    view_.progress->raycastTarget = false;
    view_.progress->SetType(ImageType::Filled);
    view_.progress->fillMethod = FillMethod::Horizontal;
    view_.progress->fillOrigin = 0;
}

// Copies state_ to the widgets without changing it, which lets it run after a press as well as on
// every tick. With no current ad the overlay is hidden but kept for the next one.
void AdOverlayPresenter::Sync() {
    const AdPresentation* ad = state_.Current();
    if (!ad) {
        if (GameObject* go = view_.root.get()) go->SetActive(false);
        return;
    }
    // Tests the live reference instead of a built-once flag, so an overlay destroyed from outside
    // is built again.
    if (!view_.root.get()) BuildOverlay();
    view_.root->SetActive(true);

    const float remaining = state_.Remaining();
    const bool running = remaining > 0.0f;
    const Color brand = AdOverlayArt::NetworkColor(ad->network);
    // Rounds up, so 4.2 seconds left reads 5 and the display reaches 0 only at the end. The small
    // subtraction absorbs float error: 5.00005 still reads 5, not 6.
    const int seconds = static_cast<int>(std::ceil(remaining - 1e-4f));

    // Rewarded and skippable ads are presented as videos; the others get the plain wording and the
    // gift picture.
    const bool video = ad->rewarded || ad->skippable;
    view_.network->SetText(ad->network);
    view_.headline->SetText(ad->network + (ad->rewarded ? " rewarded video" : video ? " video" : " ad"));
    view_.placement->SetText("Placement: " + ad->placement);
    view_.card->SetColor(brand);
    view_.art->SetSprite(Resources::Load<Sprite>(video ? "Sprites/Icons/video_ad" : "Sprites/Icons/gift"));

    // The digits are a child of the disc, so switching the parent hides both together.
    view_.countdown->gameObject()->transform()->parent()->gameObject()->SetActive(running);
    view_.countdown->SetText(std::to_string(seconds));
    // Close and skip exclude each other: skip is offered only while time is left, close only once
    // it has run out.
    SetActive(view_.close, !running);
    SetActive(view_.skip, running && ad->skippable);

    std::string status;
    if (ad->rewarded)
        status = running ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!";
    else
        status = running ? "Ad ends in " + std::to_string(seconds) + " s" : "Close the ad to continue";
    view_.status->SetText(status);
    // The lower bound prevents a division by zero: an ad without a countdown gives 1 - 0 / 0.001 =
    // 1, a full bar. With a countdown of 30 and 12 seconds left the bar stands at 1 - 12 / 30 =
    // 0.6.
    const float total = std::max(ad->countdown, 1e-3f);
    view_.progress->SetColor(Lighter(brand, 0.25f));
    view_.progress->SetFillAmount(std::clamp(1.0f - remaining / total, 0.0f, 1.0f));
}

void AdOverlayPresenter::ShowBanner(const AdBannerStrip& strip) {
    // Removing the id first means that showing a banner again replaces its strip instead of adding
    // a second one.
    HideBanner(strip.id);
    state_.ShowBanner(strip);
    BuildStrip(strip);
}

// An id without a strip removes nothing here, which ShowBanner relies on for new banners.
void AdOverlayPresenter::HideBanner(int id) {
    state_.HideBanner(id);
    for (auto it = strips_.begin(); it != strips_.end();) {
        if (it->id == id) {
            if (GameObject* go = it->go.get()) Object::Destroy(go);
            it = strips_.erase(it);
        } else {
            ++it;
        }
    }
    // The empty canvas is switched off rather than destroyed, ready for the next banner.
    if (Canvas* c = bannerCanvas_.get()) c->gameObject()->SetActive(!strips_.empty());
}

// Also null when the strip is listed but its game object has been destroyed.
GameObject* AdOverlayPresenter::BannerStrip(int id) const {
    for (const Strip& s : strips_)
        if (s.id == id) return s.go.get();
    return nullptr;
}

void AdOverlayPresenter::BuildStrip(const AdBannerStrip& strip) {
    if (!bannerCanvas_.get()) bannerCanvas_ = AdOverlayArt::MakeCanvas("AdBanners", kBannerSortingOrder);
    // HideBanner switches the canvas off when no strip is left, and ShowBanner calls it just
    // before this.
    bannerCanvas_->gameObject()->SetActive(true);
    // Strips on the same edge stack away from it.
    int stacked = 0;
    // ShowBanner has already given this banner to state_, so its own id must not be counted.
    for (const AdBannerStrip& b : state_.VisibleBanners())
        if (b.id != strip.id && b.top == strip.top) ++stacked;
    const float edge = strip.top ? 1.0f : 0.0f;
    // Offsets point into the screen: with two strips already on the edge, the next is placed at
    // +240 at the bottom or -240 at the top.
    const float offset = (strip.top ? -1.0f : 1.0f) * kBannerHeight * static_cast<float>(stacked);
    const Color brand = AdOverlayArt::NetworkColor(strip.network);

    // Anchored across the whole width, so the zero width means as wide as the canvas; the pivot on
    // the edge makes the strip grow inwards.
    RectTransform* rt = AdOverlayArt::Node("Banner " + strip.network, bannerCanvas_->transform(), {0, edge}, {1, edge},
                                           {0.5f, edge}, {0, offset}, {0, kBannerHeight});
    AdOverlayArt::AddImage(rt, nullptr, Color(0.98f, 0.98f, 0.99f));
    // A line in the network's colour along the side facing the game.
    const float inner = 1.0f - edge;
    // A top strip has edge 1 and inner 0, which puts the line on its lower side; a bottom strip
    // has it on its upper side.
    RectTransform* line = AdOverlayArt::Node("Line", rt, {0, inner}, {1, inner}, {0.5f, inner}, {0, 0}, {0, 4});
    AdOverlayArt::AddImage(line, nullptr, brand)->raycastTarget = false;

    RectTransform* tile = AdOverlayArt::Node("Logo", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {84, 84});
    AdOverlayArt::AddImage(tile, "Sprites/panel_round", brand)->raycastTarget = false;
    RectTransform* letter = AdOverlayArt::Node("Letter", tile, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // An empty network name simply gives an empty letter, as substr accepts position 0 there.
    AdOverlayArt::AddText(letter, strip.network.substr(0, 1), 50, Color::white(), TextAnchor::MiddleCenter, true);

    RectTransform* name = AdOverlayArt::Node("Network", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {126, 16}, {400, 40});
    AdOverlayArt::AddText(name, strip.network + " test banner", 30, kInk, TextAnchor::MiddleLeft, true);
    RectTransform* sub = AdOverlayArt::Node("Placement", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {126, -22}, {400, 32});
    AdOverlayArt::AddText(sub, strip.placement, 22, Color(0.45f, 0.47f, 0.53f), TextAnchor::MiddleLeft);

    RectTransform* cta = AdOverlayArt::Node("Open", rt, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-22, 0}, {150, 86});
    AdOverlayArt::AddImage(cta, "Sprites/button_pill", brand)->raycastTarget = false;
    RectTransform* ctaLabel = AdOverlayArt::Node("Label", cta, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 5}, {0, -5});
    AdOverlayArt::AddText(ctaLabel, "Open", 30, Color::white(), TextAnchor::MiddleCenter, true);

    Badge(rt, {0, 1}, {4, -8}, {44, 26}, 17);
    strips_.push_back({strip.id, rt->gameObject()});
}

namespace {

// Installs the on-screen presenter in windowed runs and puts the headless one back at shutdown.
class AdOverlayBackend : public Subsystem {
public:
    AdOverlayBackend() { AdSimulator::SetPresenter(std::make_unique<AdOverlayPresenter>()); }
    // Null makes the simulator fall back to a new headless presenter. That destroys the overlay
    // presenter, whose destructor removes its canvases.
    void Shutdown() override { AdSimulator::SetPresenter(nullptr); }
};

}  // namespace

// Callers must accept null, the answer in headless runs, where the simulator keeps its default
// presenter.
std::unique_ptr<Subsystem> AdOverlayPresenter::CreateBackend() {
    if (Application::isHeadless()) return nullptr;
    return std::make_unique<AdOverlayBackend>();
}

}  // namespace eng
