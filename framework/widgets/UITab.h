#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/UITabContent.h"
#include "framework/widgets/UITabLabel.h"

// A row of labels ("Labels") over a stack of panels ("Contents"): exactly one of each selected
// and shown. Tabs are placed in the layout or added at run time from the two templates.
class UITab : public eng::Behaviour {
public:
    bool dynamic = false;
    eng::Ref<eng::GameObject> tabLabelPrefab;
    eng::Ref<eng::GameObject> tabContentPrefab;

    eng::Ref<eng::RectTransform> LabelContainer;
    eng::Ref<eng::RectTransform> ContentContainer;
    eng::Ref<UITabLabel> SelectedLabel;
    eng::Ref<UITabContent> SelectedContent;

    void OnEnable() override;
    void Reflect(eng::Fields& f) override;

    int AddTab(const std::string& label, const std::any& content, bool selected);
    void AddTabLabel(UITabLabel* tabLabel);
    UITabLabel* GetTabLabel(const std::string& name) const;
    UITabLabel* GetTabLabel(int index) const;
    UITabContent* GetTabContent(int index) const;
    void RearrangeLabels();
    void OnTabClick(UITabLabel* tabLabel);
    void _EnsureContainer();

private:
    std::vector<eng::Ref<UITabLabel>>& TabLabels() const;
    mutable std::vector<eng::Ref<UITabLabel>> tabLabels_;
    mutable bool labelsCollected_ = false;
};
