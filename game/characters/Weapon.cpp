/*
 * Gives a weapon its contact volume, sounds and look. While enabled, it listens to its detector
 * and passes each contact on to OnHitObject; the subscription is keyed by this, which is how
 * OnDisable finds it again.
 */
#include "game/characters/Weapon.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CollideDetector.h"

void Weapon::PlaySound(eng::Component* player) {
    if (!player) return;
    if (const auto* play = player->Methods().Find("Play")) (*play)(*player, {std::string()});
}

void Weapon::SetActive(bool active) {
    // The sound doesn't depend on a detector, and switching on twice plays it twice.
    if (active) PlaySound(sfxPlayer.get());
    if (CollideDetector* d = collideDetector.get()) d->SetActive(active);
}

void Weapon::PlaySoundHit() { PlaySound(hitSfxPlayer.get()); }

void Weapon::SetSkin(const std::string& skin) {
    auto renderers = GetComponentsInChildren<eng::MeshRenderer>(true);
    if (renderers.empty()) return;
    // The first renderer's material is the model for all, so differing materials on the other
    // renderers are replaced.
    eng::Material copy = renderers.front()->material;
    copy.texture = skin;
    for (auto* r : renderers) r->material = copy;
}

void Weapon::OnEnable() {
    if (CollideDetector* d = collideDetector.get()) {
        const eng::Ref<Weapon> self(this);
        d->onObjectInCollider.Add(this, [self](eng::GameObject* o) {
            // OnHitObject is read at the moment of contact, so it may be assigned after enabling.
            if (Weapon* w = self.get(); w && w->OnHitObject) w->OnHitObject(w, o);
        });
    }
}

void Weapon::OnDisable() {
    if (CollideDetector* d = collideDetector.get()) d->onObjectInCollider.Remove(this);
}

void Weapon::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("collideDetector", collideDetector);
    f("sfxPlayer", sfxPlayer);
    f("hitSfxPlayer", hitSfxPlayer);
}
