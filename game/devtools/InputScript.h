#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace eng {
class GameObject;
}

// A bad script: what() is "script:<line>: <why>".
class ScriptError : public std::invalid_argument {
public:
    ScriptError(int line, const std::string& why);
    int line() const { return line_; }

private:
    int line_;
};

// A small line-oriented language for end-to-end runs (--script FILE). Commands run in order,
// each once the previous one has finished; '#' starts a comment, "double quotes" keep spaces.
//
//   tap PATH | tap X Y          press and release the pointer on a UI object's centre (waiting up to
//                               5 s for it to be shown and uncovered), or on a pixel
//   down X Y | move X Y | up    a drag, one step per frame
//   axis H V                    the virtual stick ("Horizontal"/"Vertical", -1..1)
//   key NAME press|down|up      e.g. "key Space press"
//   wait N | wait 1.5s          N frames, or seconds of game time
//   wait until COND [timeout 20s]   COND holds (checked once a frame; the timeout is unscaled time)
//   expect COND                 COND holds now
//   let NAME = VALUE            remembers a value; "$NAME" stands for it in comparisons
//   background on|off           the application goes to the background and back
//   log TEXT                    prints a line
//   dump PATH | dump /          prints the objects below PATH, or every scene root (for writing scripts)
//   quit [CODE]
// Conditions: "active PATH", "inactive PATH", "VALUE OP OPERAND" with OP one of = != < <= > >=
// contains; OPERAND is a "quoted text", a word, or arithmetic on numbers and $names (+ - * ()).
// Values: "saved FILE KEY.PATH" (a field of a saved record, as it is on disk), and whatever the game
// adds. Object paths start at a scene root or at a name the game adds ("Mainmenu/Container/PlayButton");
// "Name[2]" is the third child of that name. Pixels count from the bottom left.
// A failed check or a timeout prints "script:<line>: <expected> / <found>" and quits with kFailed.
class InputScript {
public:
    using Words = std::vector<std::string>;
    using Variables = std::map<std::string, std::string>;
    static constexpr int kFailed = 3;

    // What a step did this frame.
    struct Outcome {
        enum class Kind { Running, Done, DoneThisFrame, Ended, Failed } kind = Kind::Done;
        std::string expected, found;
        static Outcome Running() { return {Kind::Running, {}, {}}; }
        // Finished; the next command starts on the next frame (the step fed input).
        static Outcome Done() { return {Kind::Done, {}, {}}; }
        // Finished without touching the frame; the next command starts at once.
        static Outcome Instant() { return {Kind::DoneThisFrame, {}, {}}; }
        // Finished, and so is the script: nothing after it runs (quit).
        static Outcome End() { return {Kind::Ended, {}, {}}; }
        static Outcome Fail(std::string expected, std::string found) {
            return {Kind::Failed, std::move(expected), std::move(found)};
        }
    };
    // Called once a frame until it is no longer Running.
    using Step = std::function<Outcome()>;
    // A word of a line; a quoted one is a text, never an operator.
    struct Token {
        std::string text;
        bool quoted = false;
    };
    // A command line as its verb's factory sees it.
    struct Command {
        std::string verb;
        std::vector<Token> args;  // the words after the verb
        std::string source;       // the line as written, without its comment
        std::shared_ptr<Variables> variables;  // the script's let values, shared by its steps
        size_t size() const { return args.size(); }
        const std::string& operator[](size_t i) const { return args[i].text; }
    };
    // Builds a step from a command line; throws std::invalid_argument on bad words.
    using CommandFactory = std::function<Step(const Command& command)>;
    // A reading: ok with the value's text, or not ok with why there is none.
    struct Reading {
        bool ok = false;
        std::string text;
    };
    using Probe = std::function<Reading()>;
    // Builds a probe from its words. A value's reading is its text; a state condition's reading
    // is ok when the state holds, with what was found in the text either way.
    using ProbeFactory = std::function<Probe(const Words& args)>;

    // The table every line is looked up in: the language's own words (AddBuiltins) and the
    // game's, added the same way. A name registered twice keeps the last; a verb not in the
    // table is an unknown command.
    static void AddCommand(const std::string& verb, CommandFactory factory);
    static void AddValue(const std::string& word, int arity, ProbeFactory factory);
    static void AddState(const std::string& word, int arity, ProbeFactory factory);
    // Adds the commands, values and states listed above.
    static void AddBuiltins();
    // Finds the screen point to tap for an object path (the centre of its rectangle), or says
    // why it can't be tapped. Set by the UI; without it "tap PATH" fails.
    using TapLocator = std::function<bool(const std::string& path, eng::Vector2& point, std::string& why)>;
    static void SetTapLocator(TapLocator locator);
    // Names that start a path when no scene root has them (the game's screens by their names).
    using RootFinder = std::function<eng::GameObject*(const std::string& name)>;
    static void SetRootFinder(RootFinder finder);

    // Throws ScriptError naming the first bad line.
    static InputScript Parse(const std::string& text);
    static InputScript Load(const std::string& file);
    // Plays the --script of the run, if there is one. Its Order() puts it after Input's frame
    // start whenever it was registered.
    static std::unique_ptr<eng::Subsystem> CreateBackend();
    static eng::KeyCode KeyByName(const std::string& name);
    // The object at a path from a scene root, active or not; null with why when there is none.
    static eng::GameObject* FindPath(const std::string& path, std::string* why = nullptr);

    // Runs the script's current step (call once a frame, after Input::BeginFrame).
    void Update();
    bool finished() const { return next_ >= steps_.size(); }
    bool failed() const { return !failure_.empty(); }
    // "script:<line>: <expected> / <found>" once a step failed.
    const std::string& failure() const { return failure_; }
    // The source line of the step running now (0 when finished).
    int currentLine() const { return finished() ? 0 : steps_[next_].line; }
    size_t size() const { return steps_.size(); }
    // Prints each command as it starts ("script:<line>: <command>").
    static inline bool trace = true;
    // Values remembered with let.
    const Variables& variables() const { return *vars_; }

    // Stops the script with a failure line (the run ended before it finished, say).
    void Fail(const std::string& expected, const std::string& found);

private:
    struct Entry {
        int line = 0;
        std::string source;
        Step step;
        bool traced = false;
    };

    std::vector<Entry> steps_;
    size_t next_ = 0;
    std::string failure_;
    std::shared_ptr<Variables> vars_ = std::make_shared<Variables>();
};
