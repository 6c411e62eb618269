/*
 * Declares the achievement row as both a component and an observer. The widget references and the
 * two flags are filled through Reflect, while the achievement arrives later through SetData. Until
 * then the pointer is null, and the update, claim and query methods treat that as nothing to show
 * or claim.
 */
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/foundation/IObserver.h"
#include "framework/widgets/UIProgressBar.h"

// Written as ::Achievement inside the class, because the accessor of the same name hides it there.
class Achievement;

// One achievement row: title, progress, rewards and the claim button; follows its achievement.
class UIAchievementItem : public eng::Behaviour, public IObserver {
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::Text> claimedText;
    eng::Ref<UIProgressBar> progressBar;
    eng::Ref<eng::Button> claimButton;
    eng::Ref<eng::Transform> rewardContainer;
    eng::Ref<eng::GameObject> rewardPrefab;
    bool alwayShowButton = false;
    bool hideProgressOnDone = false;

    // Optional; runs after the claim has been passed on.
    std::function<void(::Achievement*)> OnClaim;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;

    void SetData(::Achievement* achievement);
    void InitRewards();
    void UpdateUI();
    void ClaimReward();
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;
    bool CanClaim() const;
    bool Claimed() const;
    ::Achievement* Achievement() const { return achievement_; }

private:
    ::Achievement* achievement_ = nullptr;
    bool subscribed_ = false;
};
