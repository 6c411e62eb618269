#include "engine/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace eng {

KeyCode InputScript::KeyByName(const std::string& n) {
    if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'A'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'F' && std::all_of(n.begin() + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int f = std::stoi(n.substr(1));
        if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
    }
    static const std::pair<const char*, KeyCode> named[] = {
        {"Space", KeyCode::Space},         {"Return", KeyCode::Return},         {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},               {"LeftArrow", KeyCode::LeftArrow},
        {"RightArrow", KeyCode::RightArrow}, {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"LeftShift", KeyCode::LeftShift}, {"JoystickButton0", KeyCode::JoystickButton0},
        {"JoystickStart", KeyCode::JoystickStart}, {"JoystickBack", KeyCode::JoystickBack},
    };
    for (const auto& [name, key] : named)
        if (n == name) return key;
    return KeyCode::None;
}

InputScript InputScript::Parse(const std::string& text) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string verb;
        Command c;
        if (!(in >> c.frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw std::invalid_argument("script line " + std::to_string(number) + ": wants a frame number first");
        }
        auto bad = [&](const std::string& why) {
            return std::invalid_argument("script line " + std::to_string(number) + ": " + why + " in \"" + line + "\"");
        };
        if (c.frame < 1) throw bad("frames count from 1");
        if (!(in >> verb)) throw bad("no command");
        auto point = [&] {
            if (!(in >> c.value.x >> c.value.y)) throw bad("wants two numbers");
        };
        if (verb == "tap") {
            point();
            c.kind = Command::Kind::Down;
            s.commands_.push_back(c);
            c.frame += 1;
            c.kind = Command::Kind::Up;
        } else if (verb == "down") {
            point();
            c.kind = Command::Kind::Down;
        } else if (verb == "move") {
            point();
            c.kind = Command::Kind::Move;
        } else if (verb == "up") {
            c.kind = Command::Kind::Up;
        } else if (verb == "axis") {
            point();
            if (c.value.x < -1 || c.value.x > 1 || c.value.y < -1 || c.value.y > 1) throw bad("axes run from -1 to 1");
            c.kind = Command::Kind::Axis;
        } else if (verb == "key") {
            std::string name, action;
            if (!(in >> name >> action)) throw bad("wants a key name and down, up or press");
            c.key = KeyByName(name);
            if (c.key == KeyCode::None) throw bad("unknown key " + name);
            if (action == "down" || action == "press") {
                c.kind = Command::Kind::KeyDown;
                if (action == "press") {
                    s.commands_.push_back(c);
                    c.frame += 1;
                    c.kind = Command::Kind::KeyUp;
                }
            } else if (action == "up") {
                c.kind = Command::Kind::KeyUp;
            } else {
                throw bad("wants down, up or press");
            }
        } else if (verb == "quit") {
            c.kind = Command::Kind::Quit;
            if (!(in >> c.code)) c.code = 0;
        } else {
            throw bad("unknown command " + verb);
        }
        std::string extra;
        if (in >> extra) throw bad("unexpected \"" + extra + "\"");
        s.commands_.push_back(c);
    }
    std::stable_sort(s.commands_.begin(), s.commands_.end(), [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return s;
}

InputScript InputScript::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("can't read the input script " + file);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void InputScript::Feed(int64_t frame) {
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        const Command& c = commands_[next_++];
        switch (c.kind) {
            case Command::Kind::Down:
                Input::FeedMousePosition(c.value);
                Input::FeedMouseButton(0, true);
                break;
            case Command::Kind::Move: Input::FeedMousePosition(c.value); break;
            case Command::Kind::Up: Input::FeedMouseButton(0, false); break;
            case Command::Kind::Axis:
                Input::SetVirtualAxis("Horizontal", c.value.x);
                Input::SetVirtualAxis("Vertical", c.value.y);
                break;
            case Command::Kind::KeyDown: Input::FeedKey(c.key, true); break;
            case Command::Kind::KeyUp: Input::FeedKey(c.key, false); break;
            case Command::Kind::Quit: Application::Quit(c.code); break;
        }
    }
}

namespace {

// Plays --script FILE, after Input has started the frame.
class ScriptPlayer : public Subsystem {
public:
    explicit ScriptPlayer(InputScript s) : script_(std::move(s)) {}
    void PollEvents() override { script_.Feed(++frame_); }
    int Order() const override { return -1500; }

private:
    InputScript script_;
    int64_t frame_ = 0;
};

const bool registered = Application::RegisterBackend("script", []() -> std::unique_ptr<Subsystem> {
    const LaunchOptions& o = Application::options();
    if (!o.Has("script")) return nullptr;
    return std::make_unique<ScriptPlayer>(InputScript::Load(o.Get("script")));
});

}  // namespace

}  // namespace eng
