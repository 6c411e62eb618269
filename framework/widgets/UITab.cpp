/*
 * Runs a tab strip: it finds or creates the two containers, lays the labels side by side and
 * switches the panel that is shown. OnEnable prepares the containers, wires the labels and selects
 * the first tab if none is selected yet. AddTab prepares the containers itself, so it doesn't
 * depend on OnEnable having run. The link from a label to its panel is the label's own tabContent,
 * not its position in the row.
 */
#include "framework/widgets/UITab.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"

namespace {
// Gives null when a child of that name exists without a RectTransform, which is why the callers
// test the result before they use it.
eng::RectTransform* EnsureChild(eng::Transform* parent, const char* name) {
    if (eng::Transform* t = parent->Find(name)) return dynamic_cast<eng::RectTransform*>(t);
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = static_cast<eng::RectTransform*>(go->ReplaceTransform(std::make_unique<eng::RectTransform>()));
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalPosition({});
    return rt;
}
}  // namespace

void UITab::_EnsureContainer() {
    eng::Transform* self = transform();
    // This has to be read before EnsureChild, which creates the child. Only a new container gets
    // the default layout; one placed by hand keeps its own.
    const bool hadLabels = self->Find("Labels") != nullptr;
    LabelContainer = EnsureChild(self, "Labels");
    if (!hadLabels && LabelContainer) {
        LabelContainer->SetPivot({0, 1});
        LabelContainer->SetAnchors({0, 1}, {0, 1});
    }
    const bool hadContents = self->Find("Contents") != nullptr;
    ContentContainer = EnsureChild(self, "Contents");
    if (!hadContents && ContentContainer) {
        // Anchors on opposite corners with zero offsets stretch the container over the whole tab
        // area.
        ContentContainer->SetAnchors({0, 0}, {1, 1});
        ContentContainer->SetOffsetMin({0, 0});
        ContentContainer->SetOffsetMax({0, 0});
        ContentContainer->SetPivot({0, 0});
    }
}

std::vector<eng::Ref<UITabLabel>>& UITab::TabLabels() const {
    if (!labelsCollected_ && LabelContainer) {
        // The flag is set only once a container exists, so a call made too early returns an empty
        // list and the next one tries again.
        labelsCollected_ = true;
        for (UITabLabel* l : LabelContainer->gameObject()->GetComponentsInChildren<UITabLabel>(true)) tabLabels_.push_back(l);
    }
    return tabLabels_;
}

void UITab::OnEnable() {
    _EnsureContainer();
    RearrangeLabels();
    // A tab that was selected before the object was disabled stays selected when it is enabled
    // again.
    if (SelectedLabel || !LabelContainer || !ContentContainer) return;
    if (LabelContainer->childCount() == 0 || ContentContainer->childCount() == 0) return;
    for (int i = 0; i < ContentContainer->childCount(); ++i)
        if (UITabContent* c = GetTabContent(i)) c->Show(false);
    for (const auto& l : TabLabels())
        if (l) l->Selected(false);
    const int first = 0;
    OnTabClick(GetTabLabel(first));
}

void UITab::RearrangeLabels() {
    if (!LabelContainer) return;
    const int contents = ContentContainer ? ContentContainer->childCount() : 0;
    float x = 0.0f;
    for (int i = 0; i < LabelContainer->childCount(); ++i) {
        auto* rt = dynamic_cast<eng::RectTransform*>(LabelContainer->GetChild(i));
        if (!rt) continue;
        rt->SetAnchoredPosition({x, 0});
        // Labels are packed by width: widths of 100 and 80 put the first three labels at x 0, 100
        // and 180.
        x += rt->rect().width;
        UITabLabel* label = rt->gameObject()->GetComponent<UITabLabel>();
        // A handler set elsewhere is kept, and a label with no panel at its position gets none:
        // with three labels and two panels, the third stays without.
        if (label && !label->onClick && i < contents) label->onClick = [this](UITabLabel* l) { OnTabClick(l); };
    }
}

void UITab::OnTabClick(UITabLabel* tabLabel) {
    if (!tabLabel) return;
    // The old tab is switched off before the new one is switched on, so a click on the tab already
    // selected still ends with it shown.
    if (SelectedLabel) SelectedLabel->Selected(false);
    if (SelectedContent) SelectedContent->Show(false);
    SelectedLabel = tabLabel;
    SelectedContent = tabLabel->tabContent;
    tabLabel->Selected(true);
    if (SelectedContent) SelectedContent->Show(true);
}

int UITab::AddTab(const std::string& label, const std::any& content, bool selected) {
    _EnsureContainer();
    UITabLabel* tabLabel = nullptr;
    if (tabLabelPrefab) tabLabel = eng::Instantiate(tabLabelPrefab.get(), LabelContainer.get())->GetComponent<UITabLabel>();
    if (!tabLabel) {
        eng::Debug::LogError("UITab.AddTab - the label template carries no UITabLabel");
        return -1;
    }
    tabLabel->Text(label);
    tabLabel->Selected(selected);
    AddTabLabel(tabLabel);
    RearrangeLabels();
    UITabContent* panel = nullptr;
    if (tabContentPrefab)
        panel = eng::Instantiate(tabContentPrefab.get(), ContentContainer.get())->GetComponent<UITabContent>();
    if (panel) {
        panel->SetContent(content);
        panel->Show(selected);
        tabLabel->tabContent = panel;
    }
    if (selected) {
        SelectedLabel = tabLabel;
        SelectedContent = panel;
    }
    // RearrangeLabels ran before the new panel existed and may have passed this label over, so the
    // handler is set here.
    tabLabel->onClick = [this](UITabLabel* l) { OnTabClick(l); };
    return static_cast<int>(TabLabels().size()) - 1;
}

void UITab::AddTabLabel(UITabLabel* tabLabel) {
    auto& labels = TabLabels();
    // The new label may be in the list already: when AddTab makes the first call to TabLabels, the
    // collection finds the fresh clone under the container.
    for (const auto& l : labels)
        if (l.get() == tabLabel) return;
    labels.push_back(tabLabel);
}

UITabLabel* UITab::GetTabLabel(const std::string& name) const {
    for (const auto& l : TabLabels())
        if (l && l->name == name) return l.get();
    return nullptr;
}

UITabLabel* UITab::GetTabLabel(int index) const {
    if (!LabelContainer || index < 0 || index >= LabelContainer->childCount()) return nullptr;
    return LabelContainer->GetChild(index)->gameObject()->GetComponent<UITabLabel>();
}

UITabContent* UITab::GetTabContent(int index) const {
    if (!ContentContainer || index < 0 || index >= ContentContainer->childCount()) return nullptr;
    return ContentContainer->GetChild(index)->gameObject()->GetComponent<UITabContent>();
}

void UITab::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("dynamic", dynamic);
    f("tabLabelPrefab", tabLabelPrefab);
    f("tabContentPrefab", tabContentPrefab);
}
