#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/UserSaveData.h"
#include "game/menu/Obj3DController.h"
#include "tests/framework/userdata/ProgressionTest.h"

// The preview stage over small stand-in models: one per build, named after it, with a state
// machine whose states are the shop's poses, and a trail effect for every trail position.
class ShopStageFixture : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The base set-up has already run, so a fixture using the shipped models still gets its
        // test data.
        if (!UseStandInModels()) return;
        WriteFixture("Animations/Clips/StageHold", {{"length", 1.0}, {"loop", true}, {"curves", Json::array()}});
        WriteFixture("Animations/StageTest", {
            {"parameters", Json::array({P("Idle", "Trigger"), P("Dance", "Trigger"), P("Run", "Trigger"),
                                        P("DanceID", "Int")})},
            {"defaultState", "Start"},
            {"states", Json::array({S("Start"), S("Idle"), S("Dance"), S("Run")})},
            {"transitions", Json::array({T("Idle"), T("Dance"), T("Run")})},
        });
        // The build name plus "UI" gives both the file and the object name, as in Models/NormalUI.
        for (const char* build : {"Normal", "Fat", "Muscle", "Thin"}) {
            const std::string name = std::string(build) + "UI";
            WriteFixture("Models/" + name, {
                {"name", name},
                {"components", Json::array({
                    {{"type", "Animator"}, {"controller", {{"asset", "Animations/StageTest"}}}},
                    {{"type", "ShopDatabinding"}, {"anim", {{"ref", "#Animator"}}}},
                })},
                {"children", Json::array({
                    {{"name", "Armature"}},
                    {{"name", "Body"}, {"components", Json::array({{{"type", "MeshRenderer"}}})}},
                })},
            });
        }
        for (const char* trail : {"Sparkles", "Smoke", "Hearts", "Stars", "Fire", "Rainbow"})
            WriteFixture(std::string("Effects/Trails/") + trail, {
                {"name", trail},
                {"components", Json::array({{{"type", "ParticleSystem"}, {"playOnAwake", false}}})},
                {"children", Json::array({{{"name", "Glow"}}})},
            });
    }
    // Off: the shipped menu models and trails.
    virtual bool UseStandInModels() const { return true; }


    // Builds the stage the way the shop scene holds it.
    Obj3DController* MakeStage() {
        auto* root = eng::GameObject::Create("Stage");
        auto* character = eng::GameObject::Create("Character", root->transform());
        // Models and trail both hang under this object, so the run control moves them together.
        auto* move = eng::GameObject::Create("Move", character->transform());
        auto* models = eng::GameObject::Create("Models", move->transform());
        auto* trail = eng::GameObject::Create("Trail", move->transform());
        auto* run = move->AddComponent<ObjectShopRunControl>();
        // Inactive while the controller's fields are assigned, so that it first becomes active
        // with all of them in place.
        root->SetActive(false);
        auto* stage = root->AddComponent<Obj3DController>();
        stage->playerLocation = models->transform();
        stage->trailLocation = trail->transform();
        stage->objCharacter = character->transform();
        stage->objMove = run;
        stage->playerMat.shader = "Standard";
        root->SetActive(true);
        return stage;
    }

    // Needs a model on the stage already, as neither the data binding nor its animator is checked
    // for null.
    static std::string StateOf(Obj3DController* stage) {
        return stage->databinding->anim->GetCurrentAnimatorStateInfo().name;
    }
    static UserSaveData* Save() { return UserSaveData::Ins(); }

private:
    static Json P(const char* n, const char* t) { return {{"name", n}, {"type", t}}; }
    static Json S(const char* n) { return {{"name", n}, {"clip", {{"asset", "Animations/Clips/StageHold"}}}}; }
    // One name serves as both target state and trigger: T("Dance") goes from any state to Dance
    // when the Dance trigger is set. With a duration of 0 there is no blend to wait for.
    static Json T(const char* to) {
        return {{"from", "Any"}, {"to", to}, {"duration", 0},
                {"conditions", Json::array({{{"parameter", to}, {"mode", "If"}}})}};
    }
    // The path has no extension: "Models/ThinUI" becomes fixture-resources/Models/ThinUI.json.
    // Folders are made first because a file stream does not create them, and the temporary stream
    // closes at the end of its statement, so the file is complete on return.
    void WriteFixture(const std::string& path, const Json& content) {
        const auto file = data_.path() / "fixture-resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content.dump(2);
    }
};
