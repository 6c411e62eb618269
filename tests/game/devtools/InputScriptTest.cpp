/*
 * Drives InputScript, a line-based language that feeds input, waits and checks values while the
 * game runs. Parse refuses bad lines up front; after that Update is called once a frame and runs
 * commands until one needs the frame to pass. Results show up in the static Input and Application
 * state, which the fixture resets around each test. Two values owned by the tests, "counter" and
 * "label", stand in for game data. A failed check stops the script, records a message with its
 * line number and quits with kFailed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/devtools/InputScript.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A value the tests move by hand: "counter".
int g_counter = 0;
// Text behind the "label" value. While it is empty, the probe reports that there is no reading.
std::string g_label;

// Registered values, hooks and input are static, so they outlive a script object; SetUp and
// TearDown bring them back to a known state.
class InputScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Application::Reset();
        InputScript::trace = false;
        InputScript::AddBuiltins();
        g_counter = 0;
        g_label.clear();
        // Registration takes a function that makes a probe. The probe reads g_counter whenever it
        // is called, so a waiting condition sees changes made between frames.
        InputScript::AddValue("counter", 0, [](const InputScript::Words&) -> InputScript::Probe {
            return [] { return InputScript::Reading{true, std::to_string(g_counter)}; };
        });
        // The first field says whether a value exists. If it doesn't, the second holds the reason,
        // which ends up after the slash in a failure message.
        InputScript::AddValue("label", 0, [](const InputScript::Words&) -> InputScript::Probe {
            return [] { return InputScript::Reading{!g_label.empty(), g_label.empty() ? "no label yet" : g_label}; };
        });
    }
    void TearDown() override {
        Input::Reset();
        Application::Reset();
        // A finder set by a test may hold pointers to that test's objects, so it must not stay for
        // the next one.
        InputScript::SetRootFinder(nullptr);
        InputScript::trace = true;
        EngineTest::TearDown();
    }
    // One frame the way the game runs it: input edges cleared, the script fed, then the frame.
    void Frame(InputScript& s, float dt = 1.0f / 60.0f) {
        // Has to come before Update: clearing the edges afterwards would wipe the press the script
        // has just made.
        Input::BeginFrame();
        s.Update();
        Step(1, dt);
    }
    // Frames until the script is finished or failed (at most `limit`); the number of frames.
    int RunOut(InputScript& s, int limit = 10000) {
        // The limit keeps a script that never ends from hanging the test. At the default step,
        // 10000 frames are about 167 seconds of game time.
        int n = 0;
        while (!s.finished() && !s.failed() && n < limit) {
            Frame(s);
            ++n;
        }
        return n;
    }
};

TEST_F(InputScriptTest, EveryBadLineIsRefusedWithItsNumberBeforeAnythingRuns) {
    // One hundred thousand brackets on each side: a parser that recursed without a depth limit
    // would exhaust the stack on this.
    const std::string deep = std::string(100'000, '(') + "1" + std::string(100'000, ')');
    const std::string bad[] = {
        "jump",                                  // unknown command
        "tap 1 2 3",                             // neither a path nor X Y
        "axis 2 0",                              // outside the stick's range
        "key Hyper press",                       // unknown key
        "key Space twice",                       // unknown action
        "wait",                                  // nothing to wait for
        "wait 1.5",                              // frames are whole numbers
        "wait 1e19",                             // more frames than a count holds
        "wait 2x",                               // neither frames nor seconds
        "wait until",                            // no condition
        "wait until counter = 3 timeout soon",   // a timeout wants seconds
        "expect weather = sunny",                // unknown check
        "expect counter",                        // no comparison
        "expect counter ~ 3",                    // unknown operator
        "expect active",                         // a path is missing
        "expect active A B",                     // one word too many
        "expect label = \"open",                 // the quote is not closed
        "expect saved ../etc/passwd root = x",   // saved files are names, not paths
        "let = counter",                         // no name
        "let x counter",                         // no =
        "let x = weather",                       // unknown value
        "quit 300",                              // exit codes stop at 255
        "up now",                                // up takes nothing
        "expect counter = " + deep,              // nesting that would overflow the stack
        "expect counter = " + std::string(100'000, '-') + "1",
    };
    for (const std::string& line : bad) {
        try {
            // The bad line sits third, after a valid command and a comment. That shows comments
            // count towards line numbers, and that a good start doesn't let the script through.
            InputScript::Parse("axis 1 0\n# a comment\n" + line + "\nquit\n");
            // Reached only when Parse did not throw. The text is cut to 80 characters because two
            // of the lines are over 100,000 long.
            ADD_FAILURE() << "accepted: " << line.substr(0, 80);
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), 3) << line.substr(0, 80);
            EXPECT_EQ(std::string(e.what()).rfind("script:3: ", 0), 0u) << e.what();
        }
    }
    // Nothing of the good first line ran.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // An unreadable file raises the same exception type as a bad line, so a caller needs one
    // handler.
    EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), ScriptError);
    EXPECT_EQ(InputScript::KeyByName("F12"), KeyCode::F12);
    // Unknown names give None rather than throwing; the refusal of "key Hyper press" above is made
    // by the parser.
    EXPECT_EQ(InputScript::KeyByName("F13"), KeyCode::None);
    // Digit names map to the number row.
    EXPECT_EQ(InputScript::KeyByName("7"), KeyCode::Alpha7);
}

TEST_F(InputScriptTest, InputCommandsRunInOrderEachOnItsOwnFrames) {
    InputScript s = InputScript::Parse(
        "tap 100 200\n"
        "down 10 20\n"
        "move 30 20   # drag right\n"
        "up\n"
        "axis 0.5 -1\n"
        "key Space press\n"
        "background on\n"
        "background off\n");
    // Nine frames cover the eight commands: tap and key press take two each, down, move, up and
    // the two background commands one each, and axis none.
    Frame(s);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    Frame(s);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the release and the next press share no frame";
    Frame(s);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame(s);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the difference between the two script positions: 30 - 10 = 20.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20.0f);
    Frame(s);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The stick takes no frame of its own: the key goes down on the same one.
    Frame(s);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame(s);
    // "press" is a down on one frame and an up on the next, so code that looks for either edge
    // sees it.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Frame(s);
    EXPECT_TRUE(Application::isPaused());
    // Going to the background both pauses the application and takes its focus.
    EXPECT_FALSE(Application::isFocused());
    Frame(s);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(s.finished());
    EXPECT_FALSE(s.failed());
}

TEST_F(InputScriptTest, WaitsCountFramesGameSecondsAndConditions) {
    // Frames.
    InputScript frames = InputScript::Parse("wait 3\naxis 1 0\n");
    // Each of the three waited frames ends with the axis untouched; the command after the wait
    // runs on the fourth.
    for (int i = 0; i < 3; ++i) {
        Frame(frames);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "frame " << i;
    }
    Frame(frames);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    // Game seconds follow the time scale: at half speed 0.5 s of game time takes about 1 s.
    Time::timeScale = 0.5f;
    InputScript seconds = InputScript::Parse("wait 0.5s\nquit 0\n");
    // Unscaled time is the yardstick, because scaled time would read 0.5 s whatever the scale.
    const double start = Time::unscaledTime;
    RunOut(seconds);
    // The tolerance of 0.05 s is three frames at 60 a second.
    EXPECT_NEAR(Time::unscaledTime - start, 1.0, 0.05);
    // The scale is global, so it is put back before the next script is run.
    Time::timeScale = 1.0f;

    // A condition is checked once a frame until it holds; the next command follows at once.
    Application::Reset();
    // The script before ended in `quit 0`, and the reset above clears that state. The counter
    // starts at 0.
    InputScript until = InputScript::Parse("wait until counter >= 3 timeout 5s\naxis -1 0\n");
    // The counter goes up after each frame, so the three checks see 0, 1 and 2 and the condition
    // stays false.
    for (int i = 0; i < 3; ++i) {
        Frame(until);
        ++g_counter;
    }
    // The stick keeps its last position after a script ends: this 1 was set by the first script of
    // the test.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The fourth check sees 3, and the axis command runs within the same frame.
    Frame(until);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(until.finished());
}

TEST_F(InputScriptTest, ATimeoutOrFailedCheckQuitsNonZeroNamingTheLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"axis 0 0\nwait until counter = 5 timeout 0.5s\n", "script:2: counter = 5 within 0.5s / counter is 2"},
        {"expect counter != 2\n", "script:1: counter != 2 / counter is 2"},
        {"expect label = \"Shop\"\n", "script:1: label = \"Shop\" / no label yet"},
        {"expect counter > $nothing\n", "script:1: counter > $nothing / no value named $nothing"},
        {"\n\nexpect active Nowhere/Button\n", "script:3: active Nowhere/Button / no object Nowhere/Button"},
    };
    for (const Case& c : cases) {
        // Clears the quit left by the previous case; otherwise isQuitting would hold before this
        // script had failed.
        Application::Reset();
        g_counter = 2;
        InputScript s = InputScript::Parse(c.script);
        // 200 frames leave plenty of room for the longest case, a timeout of 0.5 s or about 30
        // frames.
        RunOut(s, 200);
        ASSERT_TRUE(s.failed()) << c.script;
        // Matches the start of the message only, so further detail may follow the reason.
        EXPECT_EQ(s.failure().rfind(c.failure, 0), 0u) << s.failure();
        EXPECT_TRUE(Application::isQuitting());
        EXPECT_EQ(Application::exitCode(), InputScript::kFailed);
    }
    // A failure after the run was already told to quit still turns the exit code.
    Application::Reset();
    Application::Quit(0);
    InputScript late = InputScript::Parse("expect counter = 1\n");
    Frame(late);
    // The earlier code 0 is replaced, so a run that was already ending well still reports the
    // failure. The counter is 2 here, not 1.
    EXPECT_EQ(Application::exitCode(), InputScript::kFailed);
}

TEST_F(InputScriptTest, ComparisonsUseNumbersTextsAndRememberedValues) {
    g_counter = 7;
    g_label = "Owned 1,500";
    InputScript ok = InputScript::Parse(
        "let base = counter\n"
        "expect counter = 7.0\n"                   // numbers compare as numbers
        "expect counter = $base\n"
        "expect counter = ($base - 1) * 2 - 5\n"   // arithmetic on remembered values
        "expect counter < $base + 0.5\n"
        "expect label contains \"1,500\"\n"
        "expect label = \"Owned 1,500\"\n"
        "let name = label\n"
        "expect label = $name\n"                   // a remembered text stands for itself
        "expect label != Owned\n");
    // With the counter at 7, the arithmetic line gives (7 - 1) * 2 - 5 = 7 and the bound is 7.5.
    // The last line passes because = and != take the whole text, and "Owned" is only its
    // beginning.
    RunOut(ok);
    EXPECT_TRUE(ok.finished()) << ok.failure();
    // Texts are remembered without the quotes used to write them in a script.
    EXPECT_EQ(ok.variables().at("name"), "Owned 1,500");

    // Order needs numbers on both sides.
    InputScript notNumber = InputScript::Parse("expect label > 3\n");
    RunOut(notNumber);
    // The message quotes the text it found, so it is clear which side was not a number.
    EXPECT_EQ(notNumber.failure(), "script:1: label > 3 / label is \"Owned 1,500\", not a number");

    // A remembered value that nests too deep to be arithmetic compares as a text.
    g_label = std::string(100'000, '(') + "1" + std::string(100'000, ')');
    // The same nesting is refused when written in a script line, but here it arrives as a value
    // during the run, so it must neither fail the script nor overflow the stack. The counter
    // differs from the text, and the label equals it.
    InputScript deep = InputScript::Parse("let v = label\nexpect counter != $v\nexpect label = $v\n");
    RunOut(deep);
    EXPECT_TRUE(deep.finished()) << deep.failure().substr(0, 200);
}

TEST_F(InputScriptTest, SavedFieldsAreReadFromTheDataFolder) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("od_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Application::SetPersistentDataPath(dir);
    // The file name is the word used after `saved`, with no extension added. Dots in the path step
    // into objects by key and into arrays by index from 0, so owned.1 is 3; 250.0 equals 250
    // because both are numbers.
    std::ofstream(dir / "Record") << R"({"list":{"Gold":{"value":250.0}},"owned":[0,3],"bonus":true,"name":"Map 2"})";
    std::ofstream(dir / "Broken") << "{not json";
    InputScript ok = InputScript::Parse(
        "expect saved Record list.Gold.value = 250\n"
        "expect saved Record owned.1 = 3\n"
        "expect saved Record owned = \"[0,3]\"\n"
        "expect saved Record bonus = true\n"
        "expect saved Record name = \"Map 2\"\n");
    RunOut(ok);
    EXPECT_TRUE(ok.finished()) << ok.failure();

    // "owned" has two elements, so index 2 is one past the end. A missing field, a missing file
    // and unreadable content each get their own wording.
    const std::pair<const char*, const char*> misses[] = {
        {"expect saved Record owned.2 = 3\n", "Record has no owned.2"},
        {"expect saved Record list.Silver.value = 0\n", "Record has no list.Silver.value"},
        {"expect saved Missing a = 1\n", "no file Missing in the data folder"},
        {"expect saved Broken a = 1\n", "Broken is not JSON"},
    };
    for (const auto& [script, found] : misses) {
        Application::Reset();
        // Set again after the reset so that each script reads the test's folder and not the
        // default one.
        Application::SetPersistentDataPath(dir);
        InputScript s = InputScript::Parse(script);
        RunOut(s);
        // Looks only at the half after the slash; the first half repeats the script line.
        EXPECT_NE(s.failure().find(std::string(" / ") + found), std::string::npos) << s.failure();
    }
    fs::remove_all(dir);
}

TEST_F(InputScriptTest, PathsWalkFromRootsWithIndexesAmongNamesakes) {
    GameObject* root = GameObject::Create("Menu");
    GameObject* grid = GameObject::Create("Grid", root->transform());
    GameObject::Create("Item", grid->transform());
    GameObject* second = GameObject::Create("Item", grid->transform());
    GameObject* label = GameObject::Create("Label", second->transform());
    // Switched off to show that FindPath finds inactive objects, and to give the active and
    // inactive checks below a target.
    second->SetActive(false);

    EXPECT_EQ(InputScript::FindPath("Menu/Grid/Item[1]/Label"), label);
    EXPECT_EQ(InputScript::FindPath("/Menu/Grid/Item[1]"), second);
    // Without an index the first of the namesakes is taken, the same object as Item[0].
    EXPECT_EQ(InputScript::FindPath("Menu/Grid/Item"), grid->children().front().get());
    std::string why;
    EXPECT_EQ(InputScript::FindPath("Menu/Grid/Item[2]", &why), nullptr);
    // Two items make 0 and 1 the valid indexes. The reason names the last part of the path that
    // was found, which shows where the walk stopped.
    EXPECT_EQ(why, "no object Menu/Grid/Item[2] (Menu/Grid has no child Item[2])");
    // "Shop" is not a scene root and no finder is set yet, so the path has nowhere to start.
    EXPECT_EQ(InputScript::FindPath("Shop/Grid", &why), nullptr);

    // Names the game adds start paths too; scene roots come first.
    InputScript::SetRootFinder([root](const std::string& name) { return name == "Shop" ? root : nullptr; });
    // The finder maps "Shop" to the Menu object, so this path leads to the same grid.
    EXPECT_EQ(InputScript::FindPath("Shop/Grid"), grid);

    InputScript s = InputScript::Parse(
        "expect inactive Menu/Grid/Item[1]/Label\n"
        "expect active Menu/Grid/Item[0]\n"
        "expect active Shop/Grid/Item[1]\n");
    // Label was never switched off itself; the first line passes because its parent is off. The
    // third line reaches that parent through the added name and fails as intended.
    RunOut(s);
    EXPECT_EQ(s.failure(), "script:3: active Shop/Grid/Item[1] / Shop/Grid/Item[1] is inactive");
}

TEST_F(InputScriptTest, TapOnAPathWaitsForTheTargetThenGivesUpWithTheReason) {
    // A non-empty text makes the locator below refuse with that text as the reason; clearing it
    // lets the tap through.
    std::string blocker = "Menu/Play is covered by Dialog";
    // The locator either writes the point to press and returns true, or fills in `why` and returns
    // false. It refers to `blocker`, so it is taken out at the end of the test.
    InputScript::SetTapLocator([&blocker](const std::string&, Vector2& p, std::string& why) {
        if (!blocker.empty()) {
            why = blocker;
            return false;
        }
        p = {360, 640};
        return true;
    });
    InputScript s = InputScript::Parse("tap Menu/Play\n");
    // The script gets no update during this second, so the thirty frames below, half a second,
    // hold its first tries.
    RunFor(1.0f);
    for (int i = 0; i < 30; ++i) Frame(s);
    EXPECT_FALSE(s.failed()) << "a screen still sliding away gets a moment";
    // Nothing is pressed while the target can't be reached, not even at a stale position.
    EXPECT_FALSE(Input::GetMouseButton(0));
    blocker.clear();
    // The press comes on the first frame the locator succeeds, at the point it gave.
    Frame(s);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{360, 640}));
    // The release takes one more frame, as it does for a tap at coordinates.
    Frame(s);
    EXPECT_TRUE(s.finished());

    blocker = "Menu/Play is inactive";
    InputScript never = InputScript::Parse("tap Menu/Play\n");
    // A target that stays blocked has to end the script well before 1000 frames, with the
    // locator's last reason in the message.
    RunOut(never, 1000);
    EXPECT_EQ(never.failure(), "script:1: tap Menu/Play / Menu/Play is inactive");
    InputScript::SetTapLocator(nullptr);
}

}  // namespace
