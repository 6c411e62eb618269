/*
 * Parses a line-based script into steps and plays them in step with the engine's updates. Parse
 * splits a line into tokens, looks up its first word in the registry and lets that command's
 * factory check the arguments and return a closure, so a malformed line fails before any step
 * runs. Update then calls the closures in order, and their Outcome decides whether to stay, go on,
 * end the frame, end the script or fail. Commands, values and states have to be registered before
 * Parse. Values stored by let sit in one map shared by the script's steps.
 */
#include "game/devtools/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveGame.h"

using eng::Application;
using eng::GameObject;
using eng::Input;
using eng::KeyCode;
using eng::Scene;
using eng::SceneManager;
using eng::Time;
using eng::Vector2;

ScriptError::ScriptError(int line, const std::string& why)
    : std::invalid_argument("script:" + std::to_string(line) + ": " + why), line_(line) {}

namespace {

using Command = InputScript::Command;
using Outcome = InputScript::Outcome;
using Step = InputScript::Step;
using Token = InputScript::Token;

// arity is the number of words after the value or state word. CompileCheck and Let test it before
// calling the factory, which is why SavedField can use args[1] unchecked.
struct Registered {
    int arity = 0;
    InputScript::ProbeFactory factory;
};

// The three maps are read while a line is compiled, so a word added later doesn't help a script
// already parsed. locate and root are read when a step runs.
struct Registry {
    InputScript::TapLocator locate;
    InputScript::RootFinder root;
    std::map<std::string, InputScript::CommandFactory> commands;
    std::map<std::string, Registered> values;
    std::map<std::string, Registered> states;
};

// Built on the first call, so registering from a static initializer works in whatever order the
// translation units start.
Registry& R() {
    static Registry r;
    return r;
}

// A # outside quotes ends the line even inside a word: tap#x gives just tap. A quote opens a
// quoted token only where a token starts; further on it is an ordinary character.
std::vector<Token> Tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash takes the next character as it is, which is how a quote gets into a
                // quoted text.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) throw std::invalid_argument("a quote is not closed");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Rebuilds the text of tokens from up to, but not including, to. Quoted tokens get their quotes
// back, but not their backslashes.
std::string Join(const std::vector<Token>& tokens, size_t from = 0, size_t to = std::string::npos) {
    std::string s;
    for (size_t i = from; i < std::min(to, tokens.size()); ++i) {
        if (!s.empty()) s += ' ';
        s += tokens[i].quoted ? "\"" + tokens[i].text + "\"" : tokens[i].text;
    }
    return s;
}

// The whole text has to be a number, so 12px is refused; isfinite turns away infinities, NaN and
// values too large for a double. out may be written even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.c_str();
    char* end = nullptr;
    out = std::strtod(begin, &end);
    return end == begin + s.size() && std::isfinite(out);
}

std::string FormatNumber(double v) {
    // Whole numbers print without a point: 3.0 gives 3, 0.5 stays 0.5. Below 1e15 the cast can't
    // overflow.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Seconds as "20s" or "20".
double ParseSeconds(const std::string& s) {
    std::string n = s;
    if (!n.empty() && n.back() == 's') n.pop_back();
    double v = 0;
    if (!ParseNumber(n, v) || v < 0) throw std::invalid_argument("wants seconds like 1.5s, not " + s);
    return v;
}

float ParseFloat(const std::string& s) {
    double v = 0;
    if (!ParseNumber(s, v)) throw std::invalid_argument("wants a number, not " + s);
    return static_cast<float>(v);
}

// Arithmetic on numbers: + - * / and brackets. False when the text is not arithmetic, or
// nests brackets and signs deeper than kMaxDepth (each level is a call: a line of a
// hundred thousand brackets would overflow the stack).
class Arithmetic {
public:
    static constexpr int kMaxDepth = 64;
    explicit Arithmetic(const std::string& text) : s_(text) {}
    // The deepest nesting of brackets and signs in `text`, for refusing a line up front.
    static int Depth(const std::string& text) {
        // Signs in a row count on top of the open brackets: --(1) has 2 signs, then 1 + 2 = 3 at
        // the bracket. A minus between operands counts too, so 5-3 gives 1.
        int depth = 0, deepest = 0, signs = 0;
        for (const char c : text) {
            if (c == '(') {
                deepest = std::max(deepest, ++depth + signs);
                signs = 0;
            } else if (c == ')') {
                --depth;
            } else if (c == '-') {
                deepest = std::max(deepest, depth + ++signs);
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                signs = 0;
            }
        }
        return deepest;
    }
    // The text has to be used up: "3 maps" yields 3, stops at the m and is reported as not
    // arithmetic, so the check treats it as words.
    bool Evaluate(double& out) {
        if (!Sum(out)) return false;
        Skip();
        return pos_ == s_.size();
    }

private:
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Works from left to right, so 10-3-2 is 7-2 = 5. At a character it doesn't know it stops
    // without error, leaving a closing bracket to Factor and leftovers to Evaluate.
    bool Sum(double& v) {
        if (!Product(v)) return false;
        for (;;) {
            Skip();
            if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-')) return true;
            const char op = s_[pos_++];
            double r = 0;
            if (!Product(r)) return false;
            v = op == '+' ? v + r : v - r;
        }
    }
    // Collects * and / before Sum goes on: for 2+3*4 Sum gets 2, then one product of 12, making
    // 14.
    bool Product(double& v) {
        if (!Factor(v)) return false;
        for (;;) {
            Skip();
            if (pos_ >= s_.size() || (s_[pos_] != '*' && s_[pos_] != '/')) return true;
            const char op = s_[pos_++];
            double r = 0;
            if (!Factor(r)) return false;
            v = op == '*' ? v * r : v / r;
        }
    }
    // A minus recurses into Factor, so 2*-3 and --4 work; a leading plus is refused. Exponents
    // aren't read: 1e5 stops after the 1.
    bool Factor(double& v) {
        Skip();
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        // CompileCheck measures the operand before $names are filled in, so the limit has to hold
        // here too, for the text after substitution.
        if ((c == '-' || c == '(') && depth_ >= kMaxDepth) return false;
        if (c == '-') {
            ++pos_;
            ++depth_;
            const bool ok = Factor(v);
            --depth_;
            if (!ok) return false;
            v = -v;
            return true;
        }
        if (c == '(') {
            ++pos_;
            ++depth_;
            const bool ok = Sum(v);
            --depth_;
            if (!ok) return false;
            Skip();
            if (pos_ >= s_.size() || s_[pos_] != ')') return false;
            ++pos_;
            return true;
        }
        size_t end = pos_;
        while (end < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.')) ++end;
        if (end == pos_ || !ParseNumber(s_.substr(pos_, end - pos_), v)) return false;
        pos_ = end;
        return true;
    }

    // Only a reference, so the text must outlive this object.
    const std::string& s_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// $names replaced by their values; false with why for an unknown name.
bool Substitute(const std::string& text, const std::map<std::string, std::string>& vars, std::string& out,
                std::string& why) {
    // The name is the longest run of letters, digits and _ after the $. With coins at 30,
    // "$coins+10" becomes "30+10", which Arithmetic later turns into 40. Inserted values are not
    // searched for further names.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '$') {
            out += text[i++];
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        const std::string name = text.substr(i + 1, end - i - 1);
        auto it = vars.find(name);
        if (it == vars.end()) {
            why = "no value named $" + name;
            return false;
        }
        out += it->second;
        i = end;
    }
    return true;
}

// Drops the quoted flag, so a factory can't tell Play from "Play".
InputScript::Words Plain(const std::vector<Token>& tokens, size_t from, size_t to) {
    InputScript::Words w;
    for (size_t i = from; i < std::min(to, tokens.size()); ++i) w.push_back(tokens[i].text);
    return w;
}

// "saved FILE KEY.PATH": a field of a saved record, as it is on disk.
InputScript::Probe SavedField(const InputScript::Words& args) {
    // The file name is checked while parsing, but the file is read at each probe, so a repeated
    // check sees later saves.
    const std::string file = args[0];
    const std::string key = args[1];
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos)
        throw std::invalid_argument("saved files are named, not given as paths: " + file);
    return [file, key]() -> InputScript::Reading {
        if (!eng::SaveGame::Exists(file)) return {false, "no file " + file + " in the data folder"};
        const std::optional<nlohmann::json> j = eng::SaveGame::Peek(file);
        if (!j) return {false, file + " is not JSON"};
        const nlohmann::json* at = &*j;
        std::istringstream parts(key);
        std::string part;
        // Takes one part per dot: skinOwn.1 goes to the field skinOwn, then to the second element
        // of that array. A key of just "." skips the walk and gives the whole record. Presence is
        // tested first because the const operator[] needs an existing key or index; nine digits at
        // most keep stoul in range.
        while (key != "." && std::getline(parts, part, '.')) {
            if (at->is_object() && at->contains(part)) {
                at = &(*at)[part];
            } else if (at->is_array() && !part.empty() && part.size() <= 9 &&
                       std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                       std::stoul(part) < at->size()) {
                at = &(*at)[std::stoul(part)];
            } else {
                return {false, file + " has no " + key};
            }
        }
        // Strings lose their JSON quotes and numbers take the form FormatNumber gives operands;
        // the rest, such as true or an array, is JSON text.
        if (at->is_string()) return {true, at->get<std::string>()};
        if (at->is_number()) return {true, FormatNumber(at->get<double>())};
        return {true, at->dump()};
    };
}

InputScript::Probe ObjectActive(const InputScript::Words& args, bool wanted) {
    const std::string path = args[0];
    return [path, wanted]() -> InputScript::Reading {
        std::string why;
        GameObject* go = InputScript::FindPath(path, &why);
        // A missing object fails for both wanted values, so "inactive" doesn't hold for something
        // that isn't there.
        if (!go) return {false, why};
        const bool active = go->activeInHierarchy();
        return {active == wanted, path + (active ? " is active" : " is inactive")};
    };
}

}  // namespace

void InputScript::SetTapLocator(TapLocator locator) { R().locate = std::move(locator); }
void InputScript::SetRootFinder(RootFinder finder) { R().root = std::move(finder); }
// Registering a verb again replaces its factory; steps already built keep the old behaviour.
void InputScript::AddCommand(const std::string& verb, CommandFactory factory) { R().commands[verb] = std::move(factory); }
void InputScript::AddValue(const std::string& word, int arity, ProbeFactory factory) {
    R().values[word] = {arity, std::move(factory)};
}
void InputScript::AddState(const std::string& word, int arity, ProbeFactory factory) {
    R().states[word] = {arity, std::move(factory)};
}

// Names are case-sensitive. Letters, digits and function keys are offsets from A, Alpha0 and F1,
// so those KeyCode ranges must be consecutive: F5 is F1 + 5 - 1. None stands for an unknown name,
// which Key reports as an error.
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

// Goes down level by level from the root objects of the loaded scenes. Empty parts are dropped, so
// /Menu//Play equals Menu/Play. The active state isn't looked at, so inactive objects are found as
// well.
GameObject* InputScript::FindPath(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& w) -> GameObject* {
        if (why) *why = w;
        return nullptr;
    };
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    if (parts.empty()) return fail("an empty object path");

    std::vector<GameObject*> level;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* r : s->GetRootGameObjects()) level.push_back(r);
    GameObject* at = nullptr;
    std::string walked;
    for (const std::string& part : parts) {
        std::string name = part;
        size_t index = 0;
        // Item[2] is the third object named Item on this level. Brackets that hold anything but
        // one to six digits stay part of the name.
        if (const size_t open = part.rfind('['); open != std::string::npos && part.back() == ']' && open > 0) {
            const std::string digits = part.substr(open + 1, part.size() - open - 2);
            if (!digits.empty() && digits.size() <= 6 &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                name = part.substr(0, open);
                index = std::stoul(digits);
            }
        }
        GameObject* found = nullptr;
        size_t seen = 0;
        // seen grows only for objects that pass the first two tests, so other names and objects
        // about to be destroyed don't shift the index.
        for (GameObject* g : level)
            if (!g->IsDestroyRequested() && g->name() == name && seen++ == index) {
                found = g;
                break;
            }
        // The root finder is a fallback for the first part of a path, and only with index 0.
        if (!found && walked.empty() && index == 0 && R().root) found = R().root(name);
        if (!found) {
            if (walked.empty()) return fail("no object " + path + " (nothing named " + part + " to start from)");
            return fail("no object " + path + " (" + walked + " has no child " + part + ")");
        }
        at = found;
        walked += (walked.empty() ? "" : "/") + part;
        level.clear();
        for (const auto& ch : at->children()) level.push_back(ch.get());
    }
    return at;
}

namespace {

struct CompiledCheck {
    std::string source;
    std::function<Outcome()> run;  // Instant when it holds, Failed otherwise
};

// Numbers stay bare and other text gets quotes, so a failure message shows which kind was read.
std::string Quoted(const std::string& text) {
    double v = 0;
    return ParseNumber(text, v) ? text : "\"" + text + "\"";
}

// "active PATH", "VALUE OP OPERAND".
CompiledCheck CompileCheck(const std::vector<Token>& t, std::shared_ptr<std::map<std::string, std::string>> vars) {
    // Lookup and word counts are settled here once; the returned closure only probes and compares,
    // so it can be called repeatedly. States are tried first, so a word registered as both acts as
    // a state.
    if (t.empty()) throw std::invalid_argument("wants a condition");
    const std::string& word = t[0].text;
    if (auto st = R().states.find(word); st != R().states.end()) {
        const size_t want = static_cast<size_t>(st->second.arity);
        if (t.size() != want + 1)
            throw std::invalid_argument(word + " wants " + std::to_string(want) + " word(s) after it");
        InputScript::Probe probe = st->second.factory(Plain(t, 1, t.size()));
        const std::string source = Join(t);
        return {source, [probe, source] {
                    InputScript::Reading r = probe();
                    return r.ok ? Outcome::Instant() : Outcome::Fail(source, r.text);
                }};
    }
    auto val = R().values.find(word);
    if (val == R().values.end()) throw std::invalid_argument("unknown check " + word);
    const size_t arity = static_cast<size_t>(val->second.arity);
    static const char* ops[] = {"=", "!=", "<", "<=", ">", ">=", "contains"};
    // For "saved UserSaveData mapId >= 2" the arity is 2, so the operator is t[3] and at least 5
    // tokens are needed.
    if (t.size() < arity + 3 || std::find(std::begin(ops), std::end(ops), t[arity + 1].text) == std::end(ops) ||
        t[arity + 1].quoted)
        throw std::invalid_argument(word + " wants " + std::to_string(arity) +
                                    " word(s), then = != < <= > >= or contains, then a value");
    InputScript::Probe probe = val->second.factory(Plain(t, 1, arity + 1));
    const std::string what = Join(t, 0, arity + 1);
    const std::string op = t[arity + 1].text;
    // Only a single quoted token is literal; among several, the quotes become part of the
    // operand's text.
    const bool literal = t.size() == arity + 3 && t[arity + 2].quoted;
    const std::string operand = literal ? t[arity + 2].text : Join(t, arity + 2);
    if (!literal && Arithmetic::Depth(operand) > Arithmetic::kMaxDepth)
        throw std::invalid_argument("brackets and signs nest deeper than " + std::to_string(Arithmetic::kMaxDepth) +
                                    " levels");
    const bool ordered = op != "=" && op != "!=" && op != "contains";
    // vars is the shared map and is read at each run, so a $name needs its let to have run by
    // then.
    return {Join(t), [probe, what, op, literal, operand, ordered, vars] {
                // The operand: a quoted text as it is, else arithmetic, else a word with $names filled in.
                std::string wanted = operand;
                double number = 0;
                bool numeric = false;
                if (!literal) {
                    std::string why;
                    if (!Substitute(operand, *vars, wanted, why))
                        return Outcome::Fail(what + " " + op + " " + operand, why);
                    if (Arithmetic(wanted).Evaluate(number)) {
                        numeric = true;
                        // From here on the result replaces the text: "contains 1+1" looks for 2,
                        // and an unquoted 007 looks for 7.
                        wanted = FormatNumber(number);
                    }
                }
                const std::string expected = what + " " + op + " " + (literal ? "\"" + wanted + "\"" : wanted);
                InputScript::Reading r = probe();
                if (!r.ok) return Outcome::Fail(expected, r.text);
                const std::string found = what + " is " + Quoted(r.text);
                double have = 0;
                const bool haveNumber = ParseNumber(r.text, have);
                bool ok = false;
                if (op == "contains") {
                    ok = r.text.find(wanted) != std::string::npos;
                } else if (ordered) {
                    if (!numeric || !haveNumber) return Outcome::Fail(expected, found + ", not a number");
                    ok = op == "<" ? have < number : op == "<=" ? have <= number : op == ">" ? have > number : have >= number;
                } else {
                    // Two numbers match within 1e-9, so a reading of 0.3 equals 0.1+0.2. If either
                    // side isn't a number, or the operand was quoted, the texts must be identical.
                    const bool same = numeric && haveNumber ? std::abs(have - number) < 1e-9 : r.text == wanted;
                    ok = op == "=" ? same : !same;
                }
                return ok ? Outcome::Instant() : Outcome::Fail(expected, found);
            }};
}

// Press and release at a point (found when the press starts). Like a player, it waits a moment
// for the target to settle (a screen still sliding away may cover it).
constexpr double kTapPatience = 5.0;
// The state sits behind shared pointers because the closure can't change its own captures, and
// copies of the step then share it. Phase 0 finds the point, presses and returns Running, so the
// release comes in a later update. Both values are reset afterwards, so the step can start afresh.
Step TapStep(std::function<bool(Vector2&, std::string&)> locate, std::string what) {
    auto phase = std::make_shared<int>(0);
    auto since = std::make_shared<double>(-1.0);
    return [locate, what, phase, since]() -> Outcome {
        if (*phase == 0) {
            Vector2 p;
            std::string why;
            // The patience is counted from the first try, not from parsing.
            if (*since < 0) *since = Time::unscaledTime;
            if (!locate(p, why)) {
                if (Time::unscaledTime - *since < kTapPatience) return Outcome::Running();
                *since = -1.0;
                return Outcome::Fail(what, why);
            }
            *since = -1.0;
            // Position first, so the press lands at p and not where the pointer was before.
            Input::FeedMousePosition(p);
            Input::FeedMouseButton(0, true);
            *phase = 1;
            return Outcome::Running();
        }
        Input::FeedMouseButton(0, false);
        *phase = 0;
        return Outcome::Done();
    };
}

Vector2 Point(const Command& c) {
    if (c.size() != 2) throw std::invalid_argument("wants X Y");
    return {ParseFloat(c[0]), ParseFloat(c[1])};
}

// Names the first surplus word: "wait 5 6" allows one, so the message quotes 6.
void WantCount(const Command& c, size_t atMost, size_t atLeast = 0) {
    if (c.size() > atMost) throw std::invalid_argument("unexpected \"" + c[atMost] + "\"");
    if (c.size() < atLeast) throw std::invalid_argument("wants more after " + c.verb);
}

// The language's own verbs, each a factory of the table like the game's.

Step Tap(const Command& c) {
    // Two words with a number first are a point; otherwise one object path is expected. The path
    // is looked up on each try during play, so the object need not exist when the script is
    // parsed.
    double x = 0;
    if (c.size() == 2 && ParseNumber(c[0], x)) {
        const Vector2 p = Point(c);
        return TapStep([p](Vector2& out, std::string&) { return out = p, true; }, c.source);
    }
    if (c.size() != 1) throw std::invalid_argument("tap wants an object path or X Y");
    const std::string path = c[0];
    return TapStep(
        [path](Vector2& out, std::string& why) {
            if (!R().locate) {
                why = "no UI in this program to find " + path + " in";
                return false;
            }
            return R().locate(path, out, why);
        },
        c.source);
}

// Serves both down and move; move leaves the button as it is. Done ends the frame, so several
// moves in a row are spread over several frames.
Step Drag(const Command& c, bool down) {
    const Vector2 p = Point(c);
    return [p, down] {
        Input::FeedMousePosition(p);
        if (down) Input::FeedMouseButton(0, true);
        return Outcome::Done();
    };
}

Step Up(const Command& c) {
    WantCount(c, 0);
    return [] {
        Input::FeedMouseButton(0, false);
        return Outcome::Done();
    };
}

Step Axis(const Command& c) {
    const Vector2 v = Point(c);
    if (v.x < -1 || v.x > 1 || v.y < -1 || v.y > 1) throw std::invalid_argument("axes run from -1 to 1");
    // Takes no frame, so a wait on the next line starts counting in the same update.
    return [v] {
        Input::SetVirtualAxis("Horizontal", v.x);
        Input::SetVirtualAxis("Vertical", v.y);
        return Outcome::Instant();
    };
}

Step Key(const Command& c) {
    if (c.size() != 2) throw std::invalid_argument("key wants a key name and press, down or up");
    const KeyCode key = InputScript::KeyByName(c[0]);
    if (key == KeyCode::None) throw std::invalid_argument("unknown key " + c[0]);
    const std::string action = c[1];
    if (action == "down" || action == "up") {
        const bool down = action == "down";
        return [key, down] {
            Input::FeedKey(key, down);
            return Outcome::Done();
        };
    }
    if (action != "press") throw std::invalid_argument("key wants press, down or up, not " + action);
    // A press takes two updates: the first feeds down, flips phase to 1 and returns Running; the
    // second feeds up, flips it back to 0 and returns Done.
    auto phase = std::make_shared<int>(0);
    return [key, phase] {
        Input::FeedKey(key, *phase == 0);
        *phase = 1 - *phase;
        return *phase == 1 ? Outcome::Running() : Outcome::Done();
    };
}

Step WaitUntil(const Command& c) {
    // c[0] is "until" itself. For "until active Menu/Play timeout 5s" the last two words are cut
    // off, end is 3, and the check gets "active Menu/Play".
    size_t end = c.size();
    double timeout = 20.0;
    if (c.size() >= 3 && c[c.size() - 2] == "timeout") {
        timeout = ParseSeconds(c.args.back().text);
        end = c.size() - 2;
    }
    const CompiledCheck check = CompileCheck({c.args.begin() + 1, c.args.begin() + static_cast<long>(end)}, c.variables);
    auto since = std::make_shared<double>(-1.0);
    const std::string within = check.source + " within " + FormatNumber(timeout) + "s";
    return [check, since, timeout, within] {
        if (*since < 0) *since = Time::unscaledTime;
        // The check runs before the time limit is looked at, so even "timeout 0" tries it once.
        // Whatever makes it fail counts as "not yet", an unknown $name included, and the last
        // finding ends up in the message.
        Outcome o = check.run();
        if (o.kind != Outcome::Kind::Failed) {
            *since = -1.0;
            return o;
        }
        if (Time::unscaledTime - *since < timeout) return Outcome::Running();
        *since = -1.0;
        return Outcome::Fail(within, o.found);
    };
}

// Far beyond any run (four and a half hours at 60 frames a second), and inside a frame count.
constexpr double kMaxWaitFrames = 1e6;

Step Wait(const Command& c) {
    if (c.size() >= 1 && c[0] == "until") return WaitUntil(c);
    WantCount(c, 1, 1);
    const std::string& a = c[0];
    // The last letter picks the form: 1.5s is measured on Time::time, a bare number counts
    // updates.
    if (a.back() == 's') {
        const double seconds = ParseSeconds(a);
        auto since = std::make_shared<double>(-1.0);
        return [seconds, since] {
            if (*since < 0) *since = Time::time;
            // The 1e-6 absorbs rounding in summed frame times, which could otherwise cost an extra
            // frame.
            if (Time::time - *since + 1e-6 < seconds) return Outcome::Running();
            *since = -1.0;
            return Outcome::Instant();
        };
    }
    double frames = 0;
    if (!ParseNumber(a, frames) || frames < 0 || frames != std::floor(frames))
        throw std::invalid_argument("wait wants frames (a whole number), seconds (1.5s) or until");
    // Tested before the cast below, which is undefined for a double too large for long long.
    if (frames > kMaxWaitFrames)
        throw std::invalid_argument("wait wants at most " + FormatNumber(kMaxWaitFrames) + " frames, not " + a);
    auto left = std::make_shared<long long>(-1);
    const auto n = static_cast<long long>(frames);
    return [n, left] {
        // For "wait 2", left is 2, then 1, with Running both times; the third call finds 0, resets
        // and lets the next step run in the same update. "wait 0" passes at once.
        if (*left < 0) *left = n;
        if ((*left)-- > 0) return Outcome::Running();
        *left = -1;
        return Outcome::Instant();
    };
}

// Tried once: a check that doesn't hold fails the script at once, where "wait until" would try
// again.
Step Expect(const Command& c) { return CompileCheck(c.args, c.variables).run; }

Step Let(const Command& c) {
    // "let start = saved UserSaveData mapId" keeps the reading as text from the moment the step
    // runs, and a later check can use $start+1. Setting the same name again overwrites it.
    if (c.size() < 3 || c[1] != "=") throw std::invalid_argument("let wants NAME = VALUE");
    const std::string name = c[0];
    // The same characters Substitute reads after a $; a name with others could never be referred
    // to.
    if (!std::all_of(name.begin(), name.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
        throw std::invalid_argument("a name is letters, digits and _: " + name);
    auto val = R().values.find(c[2]);
    if (val == R().values.end()) throw std::invalid_argument("unknown value " + c[2]);
    if (c.size() != 3 + static_cast<size_t>(val->second.arity))
        throw std::invalid_argument(c[2] + " wants " + std::to_string(val->second.arity) + " word(s) after it");
    InputScript::Probe probe = val->second.factory(Plain(c.args, 3, c.size()));
    const std::string what = Join(c.args, 2);
    auto vars = c.variables;
    return [probe, name, what, vars] {
        InputScript::Reading r = probe();
        if (!r.ok) return Outcome::Fail(what, r.text);
        (*vars)[name] = r.text;
        return Outcome::Instant();
    };
}

Step Background(const Command& c) {
    if (c.size() != 1 || (c[0] != "on" && c[0] != "off")) throw std::invalid_argument("background wants on or off");
    const bool on = c[0] == "on";
    // Pause and focus change together, and Done ends the frame, so the next step runs in a later
    // update.
    return [on] {
        Application::SetPaused(on);
        Application::SetFocused(!on);
        return Outcome::Done();
    };
}

Step Dump(const Command& c) {
    if (c.size() != 1) throw std::invalid_argument("dump wants an object path");
    const std::string path = c[0];
    return [path] {
        // A std::function, because a lambda has no name of its own to call itself by.
        std::function<void(GameObject*, int)> print = [&](GameObject* g, int depth) {
            std::cout << std::string(static_cast<size_t>(depth) * 2, ' ') << g->name()
                      << (g->activeSelf() ? "" : " (inactive)") << "\n";
            for (const auto& ch : g->children()) print(ch.get(), depth + 1);
        };
        // "/" lists only the root objects, each with its scene's name, and doesn't go into their
        // children.
        if (path == "/") {
            for (Scene* sc : SceneManager::LoadedScenes())
                for (GameObject* r : sc->GetRootGameObjects())
                    std::cout << sc->name() << ": " << r->name() << (r->activeSelf() ? "" : " (inactive)") << "\n";
        } else {
            std::string why;
            GameObject* go = InputScript::FindPath(path, &why);
            if (!go) return Outcome::Fail("dump " + path, why);
            print(go, 0);
        }
        std::cout << std::flush;
        return Outcome::Instant();
    };
}

Step Log(const Command& c) {
    // Quoted words are printed with their quotes, and $names are not filled in.
    const std::string message = Join(c.args);
    return [message] {
        std::cout << "script: " << message << std::endl;
        return Outcome::Instant();
    };
}

// Restarts the random sequence here, so what is drawn after this line does not depend on how many
// draws the boot made before it.
Step Seed(const Command& c) {
    WantCount(c, 1, 1);
    double seed = 0;
    // The upper limit is the largest uint32_t; casting a double beyond it would be undefined.
    if (!ParseNumber(c[0], seed) || seed != std::floor(seed) || seed < 0 || seed > 4294967295.0)
        throw std::invalid_argument("seed wants a whole number from 0 to 4294967295");
    const auto value = static_cast<uint32_t>(seed);
    return [value] {
        eng::Random::InitState(value);
        return Outcome::Instant();
    };
}

Step Quit(const Command& c) {
    WantCount(c, 1);
    // Without an argument the exit code is 0. End makes Update skip the remaining steps, so
    // Shutdown doesn't report the script as cut short.
    double code = 0;
    if (c.size() == 1 && (!ParseNumber(c[0], code) || code != std::floor(code) || code < 0 || code > 255))
        throw std::invalid_argument("quit wants an exit code from 0 to 255");
    const int exitCode = static_cast<int>(code);
    return [exitCode] {
        Application::Quit(exitCode);
        return Outcome::End();
    };
}

}  // namespace

// Has to run before Parse, or these words are unknown. As the last registration wins, calling it
// after the game's own would replace verbs of the same name.
void InputScript::AddBuiltins() {
    AddCommand("tap", &Tap);
    AddCommand("down", [](const Command& c) { return Drag(c, true); });
    AddCommand("move", [](const Command& c) { return Drag(c, false); });
    AddCommand("up", &Up);
    AddCommand("axis", &Axis);
    AddCommand("key", &Key);
    AddCommand("wait", &Wait);
    AddCommand("expect", &Expect);
    AddCommand("let", &Let);
    AddCommand("background", &Background);
    AddCommand("dump", &Dump);
    AddCommand("log", &Log);
    AddCommand("seed", &Seed);
    AddCommand("quit", &Quit);
    AddValue("saved", 2, &SavedField);
    AddState("active", 1, [](const Words& a) { return ObjectActive(a, true); });
    AddState("inactive", 1, [](const Words& a) { return ObjectActive(a, false); });
}

InputScript InputScript::Parse(const std::string& text) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so a reported number matches the line in the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            std::vector<Token> t = Tokenize(line);
            if (t.empty()) continue;
            const auto factory = R().commands.find(t[0].text);
            if (factory == R().commands.end()) throw std::invalid_argument("unknown command " + t[0].text);
            // Each command gets the same s.vars_, which is how a value stored by let reaches the
            // checks.
            const Command command{t[0].text, {t.begin() + 1, t.end()}, Join(t), s.vars_};
            s.steps_.push_back({number, command.source, factory->second(command), false});
        } catch (const ScriptError&) {
            // ScriptError is an invalid_argument as well; caught first, it keeps its own line
            // number and isn't wrapped again.
            throw;
        } catch (const std::exception& e) {
            throw ScriptError(number, e.what());
        }
    }
    return s;
}

InputScript InputScript::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(0, "can't read the script " + file);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// Only the first failure is kept and printed; later calls return at once.
void InputScript::Fail(const std::string& expected, const std::string& found) {
    if (failed()) return;
    failure_ = "script:" + std::to_string(currentLine()) + ": " + expected + " / " + found;
    std::cerr << failure_ << std::endl;
    Application::Quit(kFailed);
    Application::SetExitCode(kFailed);
}

void InputScript::Update() {
    // One update can run many steps: the break for DoneThisFrame leaves only the switch, so the
    // loop goes straight on to the next step, while the other outcomes return. A run of let,
    // expect and log lines therefore costs no frame.
    while (!finished() && !failed()) {
        Entry& e = steps_[next_];
        // A step that stays Running is called again in later updates; the flag keeps it from being
        // printed each time.
        if (trace && !e.traced) {
            e.traced = true;
            std::cout << "script:" << e.line << ": " << e.source << std::endl;
        }
        Outcome o = e.step();
        switch (o.kind) {
            case Outcome::Kind::Running: return;
            case Outcome::Kind::Done: ++next_; return;
            case Outcome::Kind::DoneThisFrame: ++next_; break;
            case Outcome::Kind::Ended: next_ = steps_.size(); return;
            case Outcome::Kind::Failed: Fail(o.expected, o.found); return;
        }
    }
}

namespace {

// Plays --script FILE, after Input has started the frame.
class ScriptPlayer : public eng::Subsystem {
public:
    explicit ScriptPlayer(InputScript s) : script_(std::move(s)) {}
    void PollEvents() override { script_.Update(); }
    void Shutdown() override {
        // A run that stops before the script's end counts as a failure.
        if (!script_.finished() && !script_.failed())
            script_.Fail("the script to run to its end", "the run ended first (frame " + std::to_string(Time::frameCount) + ")");
    }
    int Order() const override { return -1500; }

private:
    InputScript script_;
};

}  // namespace

// Null without --script. A script that can't be read or parsed throws ScriptError from here,
// before a player exists.
std::unique_ptr<eng::Subsystem> InputScript::CreateBackend() {
    const eng::LaunchOptions& o = Application::options();
    if (!o.Has("script")) return nullptr;
    return std::make_unique<ScriptPlayer>(InputScript::Load(o.Get("script")));
}

