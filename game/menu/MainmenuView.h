#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/foundation/Executer.h"
#include "framework/views/View.h"

namespace eng {
class Text;
class Button;
class Transform;
}  // namespace eng
class DiamondMainMenuAnimControl;
class Timer;
class LocalData;

// The menu between runs, over the previewed map: play, shops, lucky spin, settings.
class MainmenuView : public View {
public:
    eng::Ref<eng::GameObject> settingGroup;
    eng::Ref<eng::GameObject> container;
    eng::Ref<eng::GameObject> freeSpinBtn;
    eng::Ref<eng::Button> btn_Play;
    eng::Ref<eng::Text> playText;
    eng::Ref<eng::Text> nameMapText;
    eng::Ref<DiamondMainMenuAnimControl> diamondAnimControl;
    eng::Ref<eng::Transform> targetDiamond;
    bool isShowSetting = false;

    // Gives null as soon as store_ is empty, because timer_ is a raw pointer into an object store_
    // owns and must not be used after it.
    Timer* timer() const { return store_ ? timer_ : nullptr; }
    // Ownership stays with the view; the result is null while executer_ is unset.
    LateExe::Executer* executer() const { return executer_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;

    void PlayButton();
    void ShopButton();
    void ShopVipButton();
    void ShowLuckySpin();
    void SettingButton();
    // Opens the achievements dialog (from the settings panel).
    void ShowAchievements();
    // The settings panel's "Rate us": the game's page in the app store.
    void RateUs();

    void UpdateUI();
    void ShowFreeSpinBtn();
    void HideFreeSpinBtn();
    void UpdateNameMap(const std::string& mapName);
    void SetShowFull();
    void SetShowLess();
    void PlayDiamondAnim(bool x2Diamond);
    void ScheduleGameNotification();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    std::unique_ptr<LateExe::Executer> executer_;
    Timer* timer_ = nullptr;
    eng::Ref<LocalData> store_;  // owns timer_
};
