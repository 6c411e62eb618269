// Tab control: one label selected and one panel shown, placed in the layout or added at run time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Registry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/widgets/UITab.h"
#include "tests/support/EngineTest.h"

namespace {

// Shared builders for the tab tests. MakeTab fills labels and panels with raw pointers to scene
// components, and index i in one list pairs with index i in the other as long as a panel exists
// for it.
class TabsTest : public EngineTest {
protected:
    static void SetUpTestSuite();
    // Swaps the object's starting transform for a RectTransform before sizing it, so the layout
    // can place objects made here. The height is fixed at 60; just the width varies.
    static eng::GameObject* UiObject(const std::string& name, eng::Transform* parent, float width = 100) {
        auto* go = eng::GameObject::Create(name, parent);
        auto* rt = static_cast<eng::RectTransform*>(go->ReplaceTransform(std::make_unique<eng::RectTransform>()));
        rt->SetSizeDelta({width, 60});
        return go;
    }
    static UITabLabel* MakeLabel(const std::string& name, eng::Transform* parent, float width = 100) {
        eng::GameObject* go = UiObject(name, parent, width);
        go->AddComponent<eng::Image>();
        go->AddComponent<eng::Button>();
        auto* label = go->AddComponent<UITabLabel>();
        label->name = name;
        label->label = UiObject("Caption", go->transform())->AddComponent<eng::Text>();
        return label;
    }
    // A tab control with `labels` labels and `panels` panels placed under it, not yet enabled.
    UITab* MakeTab(int labels, int panels) {
        eng::GameObject* go = UiObject("Tabs", nullptr, 600);
        // Kept inactive so that the tab's enabling happens when the test activates it, after
        // labels and panels are in place and after any odd starting state has been set.
        go->SetActive(false);
        eng::GameObject* labelRow = UiObject("Labels", go->transform());
        eng::GameObject* contents = UiObject("Contents", go->transform());
        for (int i = 0; i < panels; ++i)
            this->panels.push_back(UiObject("Panel" + std::to_string(i), contents->transform())->AddComponent<UITabContent>());
        for (int i = 0; i < labels; ++i) {
            // Widths grow by 10 (100, 110, 120), so the third label must start at 100 + 110 = 210;
            // equal widths could not tell a running sum from index times width.
            UITabLabel* l = MakeLabel("Tab" + std::to_string(i), labelRow->transform(), 100.0f + 10.0f * i);
            // Labels past the last panel keep tabContent unset: with 3 labels and 2 panels, Tab2
            // has none.
            if (i < panels) l->tabContent = this->panels[static_cast<size_t>(i)];
            this->labels.push_back(l);
        }
        return go->AddComponent<UITab>();
    }
    static void Click(UITabLabel* l) { l->Button()->Press(); }
    std::vector<UITabContent*> panels;
    std::vector<UITabLabel*> labels;
};

TEST_F(TabsTest, EnablingSelectsTheFirstTabOnly) {
    UITab* tab = MakeTab(3, 3);
    // Panel 1 shown and label 2 marked selected give a contradictory start, which enabling has to
    // clear away.
    panels[1]->Show(true);
    labels[2]->Selected(true);
    tab->gameObject()->SetActive(true);
    EXPECT_EQ(tab->SelectedLabel.get(), labels[0]);
    EXPECT_EQ(tab->SelectedContent.get(), panels[0]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[static_cast<size_t>(i)]->Selected(), i == 0) << i;
        EXPECT_EQ(panels[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == 0) << i;
    }
    // Labels laid out left to right by width.
    auto x = [&](int i) { return static_cast<eng::RectTransform*>(labels[static_cast<size_t>(i)]->transform())->anchoredPosition().x; };
    EXPECT_FLOAT_EQ(x(0), 0);
    EXPECT_FLOAT_EQ(x(1), 100);
    EXPECT_FLOAT_EQ(x(2), 210);
}

TEST_F(TabsTest, ClickingSwitchesAndClickingAgainKeeps) {
    UITab* tab = MakeTab(3, 3);
    tab->gameObject()->SetActive(true);
    Click(labels[1]);
    EXPECT_FALSE(panels[0]->gameObject()->activeSelf());
    EXPECT_TRUE(panels[1]->gameObject()->activeSelf());
    EXPECT_FALSE(labels[0]->Selected());
    EXPECT_TRUE(labels[1]->Selected());
    Click(labels[1]);
    EXPECT_TRUE(panels[1]->gameObject()->activeSelf());
    EXPECT_TRUE(labels[1]->Selected());
    // Re-enabling keeps the current selection.
    tab->gameObject()->SetActive(false);
    tab->gameObject()->SetActive(true);
    EXPECT_EQ(tab->SelectedLabel.get(), labels[1]);
    EXPECT_EQ(tab->GetTabLabel("Tab2"), labels[2]);
    EXPECT_EQ(tab->GetTabLabel("tab2"), nullptr) << "exact names";
}

TEST_F(TabsTest, LabelWithoutAMatchingPanelGetsNoClickHandler) {
    UITab* tab = MakeTab(3, 2);
    tab->gameObject()->SetActive(true);
    EXPECT_TRUE(static_cast<bool>(labels[1]->onClick));
    EXPECT_FALSE(static_cast<bool>(labels[2]->onClick));
    // The button itself still takes the press; with no handler behind it, the selection made on
    // enabling stays at label 0.
    Click(labels[2]);
    EXPECT_EQ(tab->SelectedLabel.get(), labels[0]);
}

TEST_F(TabsTest, DefaultColoursSwapBetweenCaptionAndButton) {
    UITab* tab = MakeTab(2, 2);
    tab->gameObject()->SetActive(true);
    // Label 1 is unselected: blue caption on white. The selected label 0 below has the two colours
    // exchanged.
    EXPECT_EQ(labels[1]->label->color, eng::Color::blue());
    EXPECT_EQ(labels[1]->ImageBtn()->color, eng::Color::white());
    EXPECT_EQ(labels[0]->label->color, eng::Color::white());
    EXPECT_EQ(labels[0]->ImageBtn()->color, eng::Color::blue());
    labels[0]->selectScale = {1.2f, 1.1f};
    // Label 0 is already selected, so the new scale arrives only if Selected(true) applies its
    // look again instead of returning early on an unchanged state.
    labels[0]->Selected(true);
    EXPECT_EQ(labels[0]->transform()->localScale().x, 1.2f);
    EXPECT_EQ(labels[0]->transform()->localScale().y, 1.1f);
}

// A panel that keeps what it was given.
class NotePanel : public UITabContent {
public:
    std::string note;
    // The cast throws std::bad_any_cast for anything but a std::string, which is why the test
    // passes std::string("a") and not a bare literal, which would be stored as const char*.
    void SetContent(const std::any& content) override { note = std::any_cast<std::string>(content); }
};

// Defined here and not in the class body because NotePanel must be a complete type by then. It
// runs before the suite's first test, so the component is registered before a template is built.
void TabsTest::SetUpTestSuite() { eng::Registry().Component<NotePanel>("NotePanel"); }

TEST_F(TabsTest, AddTabBuildsLabelsAndPanelsFromTemplates) {
    auto* templates = eng::GameObject::Create("Templates");
    templates->SetActive(false);
    UITabLabel* labelTpl = MakeLabel("LabelTpl", templates->transform());
    auto* panelTpl = UiObject("PanelTpl", templates->transform())->AddComponent<NotePanel>();

    eng::GameObject* go = UiObject("Dynamic", nullptr, 600);
    // No containers are placed under this object, and it is already active, so the tab has to
    // supply both by the time AddComponent returns; the assertions below rely on that.
    auto* tab = go->AddComponent<UITab>();
    tab->tabLabelPrefab = labelTpl->gameObject();
    tab->tabContentPrefab = panelTpl->gameObject();
    ASSERT_TRUE(tab->LabelContainer);
    ASSERT_TRUE(tab->ContentContainer);
    EXPECT_EQ(tab->LabelContainer->pivot(), (eng::Vector2{0, 1}));
    EXPECT_EQ(tab->ContentContainer->anchorMax(), (eng::Vector2{1, 1}));

    // The last argument says whether the new tab is selected, and the result is its index.
    EXPECT_EQ(tab->AddTab("Skins", std::string("a"), false), 0);
    EXPECT_EQ(tab->AddTab("Trails", std::string("b"), true), 1);
    UITabLabel* first = tab->GetTabLabel(0);
    UITabLabel* second = tab->GetTabLabel(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->label->text(), "Skins");
    EXPECT_FALSE(first->tabContent->gameObject()->activeSelf());
    EXPECT_TRUE(second->tabContent->gameObject()->activeSelf());
    EXPECT_EQ(static_cast<NotePanel*>(second->tabContent.get())->note, "b");
    EXPECT_EQ(tab->SelectedLabel.get(), second);
    EXPECT_FLOAT_EQ(static_cast<eng::RectTransform*>(second->transform())->anchoredPosition().x, 100) << "added at the right end";
    first->Button()->Press();
    EXPECT_TRUE(first->tabContent->gameObject()->activeSelf());
    EXPECT_FALSE(second->tabContent->gameObject()->activeSelf());
}

}  // namespace
