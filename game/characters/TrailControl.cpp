/*
 * Keeps a particle effect floating above a character and ties its lifetime to that character.
 * Awake has to run before Start: it remembers the parent as target, and Start then detaches from
 * that parent. CreateTrail swaps the effect and adds a listener that calls DestroyTrail when the
 * notice fires; OnDestroy takes off the listeners that are left.
 */
#include "game/characters/TrailControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"

eng::Action<>*& TrailControl::DestroyCharacterNotice() {
    static eng::Action<>* notice = nullptr;
    return notice;
}

void TrailControl::Awake() { target = transform()->parent(); }

// From now on the trail moves in world space.
void TrailControl::Start() { transform()->SetParent(nullptr, true); }

void TrailControl::LateUpdate() {
    if (effectTrail.empty()) return;
    if (eng::Transform* t = target.get()) transform()->SetPosition(t->position() + eng::Vector3{0.0f, 1.5f, 0.0f});
}

void TrailControl::CreateTrail() {
    // The saved choice is a position in the catalogue, not a record id. A position outside it
    // leaves the running trail untouched.
    const auto& trails = GameConfig::Ins()->trailShopItemConfigs;
    const int at = UserSaveData::Ins()->trailIdShop;
    if (at < 0 || static_cast<size_t>(at) >= trails.size()) {
        eng::Debug::LogError("CreateTrail: no trail at catalogue position " + std::to_string(at));
        return;
    }
    effectTrail = trails[static_cast<size_t>(at)].effectPrefab;
    // The old effect goes before the empty check, so choosing "no trail" also removes what was
    // playing.
    if (eng::ParticleSystem* old = trailEffect.get()) eng::Object::Destroy(old->gameObject());
    trailEffect = nullptr;
    if (effectTrail.empty()) return;  // an entry without a template is "no trail"
    if (eng::Action<>* notice = DestroyCharacterNotice()) {
        // Listener ids belong to one notice; when another has been handed out, the old ids are
        // dropped first.
        if (listenedTo_ != notice) StopListening();
        listenedTo_ = notice;
        const eng::Ref<TrailControl> self(this);
        listeners_.push_back(*notice += [self] {
            if (self) self->DestroyTrail();
        });
    }
    const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(effectTrail);
    if (!prefab) return;
    eng::GameObject* fx = eng::Instantiate(prefab, transform()->position(), eng::Quaternion::identity(), transform());
    trailEffect = fx->GetComponentInChildren<eng::ParticleSystem>(true);
}

void TrailControl::DestroyTrail() {
    // Takes off the newest listener only; OnDestroy removes the others.
    if (!listeners_.empty() && listenedTo_ == DestroyCharacterNotice()) {
        *listenedTo_ -= listeners_.back();
        listeners_.pop_back();
    }
    eng::Object::Destroy(gameObject());
}

// Only a notice still handed out is touched: a broker that went took its notice along.
void TrailControl::StopListening() {
    if (listenedTo_ && listenedTo_ == DestroyCharacterNotice())
        for (uint64_t id : listeners_) *listenedTo_ -= id;
    listeners_.clear();
    listenedTo_ = nullptr;
}

void TrailControl::OnDestroy() { StopListening(); }
