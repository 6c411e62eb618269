/*
 * Turns a text script into a list of step closures and plays them against the engine, feeding
 * pointer, key and axis input and checking game state. Parse compiles each line once, looking
 * words up in a process-wide registry, so custom commands, values and states must be registered
 * before it runs. Update then polls the current step each frame; the step's outcome decides
 * whether to stay, advance and end the frame, advance and go on, or fail. Values stored by "let"
 * live in a table shared by the closures. ScriptPlayer drives Update as a subsystem and reports a
 * run that ends too early.
 */
#include "engine/input/InputScript.h"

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
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace eng {

ScriptError::ScriptError(int line, const std::string& why)
    : std::invalid_argument("script:" + std::to_string(line) + ": " + why), line_(line) {}

namespace {

struct Token {
    std::string text;
    // Kept apart from the text because quoting changes meaning: a quoted operand is compared
    // literally, and a quoted operator is rejected.
    bool quoted = false;
};

struct Registered {
    // How many words after the name belong to the factory. The parser checks this count before
    // calling it, so a factory may index that many arguments without testing the size.
    int arity = 0;
    InputScript::ProbeFactory factory;
};

// Commands, values and states are looked up while a script is parsed, whereas the tap locator and
// root finder are read each time a step needs them and so may be installed later.
struct Registry {
    InputScript::TapLocator locate;
    InputScript::RootFinder root;
    std::map<std::string, InputScript::CommandFactory> commands;
    // For a value, a probe's ok flag says whether it could be read and its text is the value. For
    // a state, ok is itself the answer and the text says what was found instead.
    std::map<std::string, Registered> values;
    std::map<std::string, Registered> states;
};

// A function-local static is built on first use, so registrations made during static
// initialisation, such as the builtins below, find a live registry whatever order they run in.
Registry& R() {
    static Registry r;
    return r;
}

// Splits a line at whitespace and stops at a '#' outside quotes. A closing quote ends its token
// even with no space after it, so "a"b gives two tokens; a quote inside an unquoted word is an
// ordinary character.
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
                // A backslash makes the next character literal, which is how a quote gets inside a
                // quoted text. There are no control escapes: \n yields the letter n.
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
        // An empty pair of quotes still gives a token with empty text, so it counts as a word.
        out.push_back(std::move(t));
    }
    return out;
}

// Rebuilds source text from tokens in [from, to), with to clipped to the end. Runs of whitespace
// come back as one space and quotes are put back around quoted tokens.
std::string Join(const std::vector<Token>& tokens, size_t from = 0, size_t to = std::string::npos) {
    std::string s;
    for (size_t i = from; i < std::min(to, tokens.size()); ++i) {
        if (!s.empty()) s += ' ';
        s += tokens[i].quoted ? "\"" + tokens[i].text + "\"" : tokens[i].text;
    }
    return s;
}

// Accepts only text that strtod consumes to its end and that gives a finite value, so "5px", "inf"
// and "1e999" are refused. The output may be overwritten even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.c_str();
    char* end = nullptr;
    out = std::strtod(begin, &end);
    return end == begin + s.size() && std::isfinite(out);
}

std::string FormatNumber(double v) {
    // Whole numbers print without a decimal point or exponent, so 3.0 becomes "3" and matches the
    // text "3". The 1e15 bound keeps the cast within long long. Others get ten significant digits:
    // 0.1 + 0.2 prints as "0.3".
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

// Arithmetic on numbers: + - * / and brackets. False when the text is not arithmetic.
class Arithmetic {
public:
    // Keeps a reference to the text, not a copy, so the string must outlive the evaluator and stay
    // unchanged until Evaluate returns.
    explicit Arithmetic(const std::string& text) : s_(text) {}
    // A recursive descent parser: Sum calls Product, which calls Factor, which goes back to Sum
    // for brackets. Use the output only when the result is true, since a failed parse can leave a
    // partial value in it.
    bool Evaluate(double& out) {
        if (!Sum(out)) return false;
        Skip();
        // Leftover text means this wasn't arithmetic. "3 apples" reads 3 and then stops, so it is
        // refused and the caller treats it as words.
        return pos_ == s_.size();
    }

private:
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Folds from left to right, so 10-2-3 goes 8, then 5. Each operand is a whole product, which
    // gives * and / their higher precedence.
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
    bool Factor(double& v) {
        Skip();
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        // The minus binds to the single factor after it and may repeat: -2*3 is (-2)*3, and --2 is
        // 2.
        if (c == '-') {
            ++pos_;
            if (!Factor(v)) return false;
            v = -v;
            return true;
        }
        if (c == '(') {
            ++pos_;
            if (!Sum(v)) return false;
            Skip();
            if (pos_ >= s_.size() || s_[pos_] != ')') return false;
            ++pos_;
            return true;
        }
        // Only digits and dots make up a number here, so "1e3" is not arithmetic even though
        // ParseNumber accepts it. A run such as "1.2.3" is collected whole and then refused by
        // ParseNumber.
        size_t end = pos_;
        while (end < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.')) ++end;
        if (end == pos_ || !ParseNumber(s_.substr(pos_, end - pos_), v)) return false;
        pos_ = end;
        return true;
    }

    const std::string& s_;
    size_t pos_ = 0;
};

// $names replaced by their values; false with why for an unknown name.
bool Substitute(const std::string& text, const std::map<std::string, std::string>& vars, std::string& out,
                std::string& why) {
    // Copies the text in one pass. The inserted values are not scanned again, so a '$' inside a
    // value stays as it is.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '$') {
            out += text[i++];
            continue;
        }
        // A name is the longest run of letters, digits and underscores, the same set "let" allows.
        // "$gold+5" therefore looks up gold, while "$gold5" looks up gold5.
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

// Hands factories the bare text of tokens in [from, to); whether a word was quoted is lost here.
InputScript::Words Plain(const std::vector<Token>& tokens, size_t from, size_t to) {
    InputScript::Words w;
    for (size_t i = from; i < std::min(to, tokens.size()); ++i) w.push_back(tokens[i].text);
    return w;
}

// "saved FILE KEY.PATH": a field of a record in the data folder, as it is on disk.
InputScript::Probe SavedField(const InputScript::Words& args) {
    // The arity of 2 registered for "saved" guarantees both arguments. They are copied because the
    // probe outlives the word list.
    const std::string file = args[0];
    const std::string key = args[1];
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos)
        throw std::invalid_argument("saved files are named, not given as paths: " + file);
    return [file, key]() -> InputScript::Reading {
        // The file is opened and parsed again on each probe, so a "wait until" sees what the game
        // writes while it waits.
        std::ifstream in(Application::persistentDataPath() / file);
        if (!in) return {false, "no file " + file + " in the data folder"};
        // With exceptions turned off, bad JSON comes back as a discarded value. A file caught half
        // written is thus a failed reading that a wait can retry, not an exception in the middle
        // of a frame.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) return {false, file + " is not JSON"};
        const nlohmann::json* at = &j;
        std::istringstream parts(key);
        std::string part;
        // Walks the key one dotted part at a time. For "runs.0.score" it takes the member runs,
        // then element 0 of that array, then the member score. The key "." skips the walk and
        // gives the whole document.
        while (key != "." && std::getline(parts, part, '.')) {
            // Objects are tried first, so a part made of digits is a member name inside an object
            // and an index only inside an array. The limit of nine digits keeps stoul from
            // overflowing.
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
        // Strings come back without JSON quotes and numbers in FormatNumber's form, so both
        // compare directly with script text. Anything else is its JSON text, such as true or null.
        if (at->is_string()) return {true, at->get<std::string>()};
        if (at->is_number()) return {true, FormatNumber(at->get<double>())};
        return {true, at->dump()};
    };
}

InputScript::Probe ObjectActive(const InputScript::Words& args, bool wanted) {
    const std::string path = args[0];
    // The object is searched for on each probe and no pointer is held between frames, so it may be
    // created or destroyed while a script waits.
    return [path, wanted]() -> InputScript::Reading {
        std::string why;
        GameObject* go = InputScript::FindPath(path, &why);
        // A missing object fails the "inactive" state as well as "active": the path must lead to
        // something before its activity counts.
        if (!go) return {false, why};
        const bool active = go->activeInHierarchy();
        return {active == wanted, path + (active ? " is active" : " is inactive")};
    };
}

struct Builtins {
    // Runs during static initialisation through the object below. A later AddValue or AddState
    // with the same word replaces the entry.
    Builtins() {
        R().values["saved"] = {2, SavedField};
        R().states["active"] = {1, [](const InputScript::Words& a) { return ObjectActive(a, true); }};
        R().states["inactive"] = {1, [](const InputScript::Words& a) { return ObjectActive(a, false); }};
    }
};
const Builtins builtins;

}  // namespace

void InputScript::SetTapLocator(TapLocator locator) { R().locate = std::move(locator); }
void InputScript::SetRootFinder(RootFinder finder) { R().root = std::move(finder); }
void InputScript::AddCommand(const std::string& verb, CommandFactory factory) { R().commands[verb] = std::move(factory); }
void InputScript::AddValue(const std::string& word, int arity, ProbeFactory factory) {
    R().values[word] = {arity, std::move(factory)};
}
void InputScript::AddState(const std::string& word, int arity, ProbeFactory factory) {
    R().states[word] = {arity, std::move(factory)};
}

// Names are case-sensitive, and KeyCode::None is the answer for an unknown one. The arithmetic on
// letters, digits and function keys relies on those KeyCode values being consecutive.
KeyCode InputScript::KeyByName(const std::string& n) {
    if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'A'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'F' && std::all_of(n.begin() + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // "F5" gives F1 + 4. Numbers outside 1 to 12 fall through to the table, which has no such
        // names, and end as None.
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

// Walks a path like "Canvas/List/Row[2]" down from the roots of all loaded scenes. Returns null on
// failure and, if why is given, puts the reason there. Inactive objects are found too.
GameObject* InputScript::FindPath(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& w) -> GameObject* {
        if (why) *why = w;
        return nullptr;
    };
    std::vector<std::string> parts;
    std::istringstream in(path);
    // Empty parts are dropped, so a leading, trailing or doubled slash makes no difference.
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
        // A suffix like [2] picks among siblings of the same name, counting from 0, so "Row[2]" is
        // the third Row. If the brackets don't hold one to six digits, they stay part of the name,
        // as in "Item[a]".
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
        // seen goes up only for a live object whose name matches, because && evaluates it last.
        // Objects already marked for destruction neither match nor shift the index.
        for (GameObject* g : level)
            if (!g->IsDestroyRequested() && g->name() == name && seen++ == index) {
                found = g;
                break;
            }
        // The installed root finder is a fallback for the first part only, when no scene root
        // matched and no index above 0 was asked for.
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

// A condition ready to be evaluated many times: "expect" runs it once, "wait until" runs it until
// it holds.
struct CompiledCheck {
    std::string source;
    std::function<InputScript::Outcome()> run;  // Instant when it holds, Failed otherwise
};

// Used in failure messages: numbers stay bare and other text gets quotes, so an empty reading or
// stray spaces remain visible.
std::string Quoted(const std::string& text) {
    double v = 0;
    return ParseNumber(text, v) ? text : "\"" + text + "\"";
}

// "active PATH", "VALUE OP OPERAND".
CompiledCheck CompileCheck(const std::vector<Token>& t, std::shared_ptr<std::map<std::string, std::string>> vars) {
    if (t.empty()) throw std::invalid_argument("wants a condition");
    const std::string& word = t[0].text;
    // States are looked up before values, so a word registered as both is read as a state.
    if (auto st = R().states.find(word); st != R().states.end()) {
        const size_t want = static_cast<size_t>(st->second.arity);
        if (t.size() != want + 1)
            throw std::invalid_argument(word + " wants " + std::to_string(want) + " word(s) after it");
        InputScript::Probe probe = st->second.factory(Plain(t, 1, t.size()));
        const std::string source = Join(t);
        return {source, [probe, source] {
                    InputScript::Reading r = probe();
                    return r.ok ? InputScript::Outcome::Instant() : InputScript::Outcome::Fail(source, r.text);
                }};
    }
    auto val = R().values.find(word);
    if (val == R().values.end()) throw std::invalid_argument("unknown check " + word);
    const size_t arity = static_cast<size_t>(val->second.arity);
    static const char* ops[] = {"=", "!=", "<", "<=", ">", ">=", "contains"};
    // The size test comes first because it guards the index in the tests after it. For "saved
    // a.json gold >= 5" the arity is 2, so the operator is token 3 and the operand starts at token
    // 4.
    if (t.size() < arity + 3 || std::find(std::begin(ops), std::end(ops), t[arity + 1].text) == std::end(ops) ||
        t[arity + 1].quoted)
        throw std::invalid_argument(word + " wants " + std::to_string(arity) +
                                    " word(s), then = != < <= > >= or contains, then a value");
    InputScript::Probe probe = val->second.factory(Plain(t, 1, arity + 1));
    const std::string what = Join(t, 0, arity + 1);
    const std::string op = t[arity + 1].text;
    // Only an operand made of one quoted token is literal. It skips $names and arithmetic, so
    // "1-2" in quotes stays text while a bare 1-2 becomes -1.
    const bool literal = t.size() == arity + 3 && t[arity + 2].quoted;
    const std::string operand = literal ? t[arity + 2].text : Join(t, arity + 2);
    const bool ordered = op != "=" && op != "!=" && op != "contains";
    return {Join(t), [probe, what, op, literal, operand, ordered, vars] {
                // The operand: a quoted text as it is, else arithmetic, else a word with $names filled in.
                std::string wanted = operand;
                double number = 0;
                bool numeric = false;
                if (!literal) {
                    std::string why;
                    // $names are filled in before arithmetic. With gold stored as 120, "$gold + 5"
                    // becomes "120 + 5" and then 125. An unknown name fails this run of the check
                    // only, so a wait keeps trying.
                    if (!Substitute(operand, *vars, wanted, why))
                        return InputScript::Outcome::Fail(what + " " + op + " " + operand, why);
                    if (Arithmetic(wanted).Evaluate(number)) {
                        numeric = true;
                        // Puts the result into the same form as readings, so text comparison,
                        // "contains" and messages all use it: contains 2*3 looks for "6".
                        wanted = FormatNumber(number);
                    }
                }
                const std::string expected = what + " " + op + " " + (literal ? "\"" + wanted + "\"" : wanted);
                InputScript::Reading r = probe();
                // An unreadable value fails every operator, "!=" included, so a missing file
                // doesn't pass as being different.
                if (!r.ok) return InputScript::Outcome::Fail(expected, r.text);
                const std::string found = what + " is " + Quoted(r.text);
                double have = 0;
                const bool haveNumber = ParseNumber(r.text, have);
                bool ok = false;
                if (op == "contains") {
                    ok = r.text.find(wanted) != std::string::npos;
                } else if (ordered) {
                    if (!numeric || !haveNumber) return InputScript::Outcome::Fail(expected, found + ", not a number");
                    ok = op == "<" ? have < number : op == "<=" ? have <= number : op == ">" ? have > number : have >= number;
                } else {
                    // Numbers are compared with a small tolerance only when both sides are
                    // numeric. Otherwise the texts must match exactly: a reading of "3.0" equals a
                    // bare 3 but not a quoted "3".
                    const bool same = numeric && haveNumber ? std::abs(have - number) < 1e-9 : r.text == wanted;
                    ok = op == "=" ? same : !same;
                }
                return ok ? InputScript::Outcome::Instant() : InputScript::Outcome::Fail(expected, found);
            }};
}

// Press and release at a point (found when the press starts). Like a player, it waits a moment
// for the target to settle (a screen still sliding away may cover it).
constexpr double kTapPatience = 5.0;
// Takes two updates at the least: the first presses and returns Running, the next releases and
// returns Done, so the button stays down between them. A failed locate is retried until
// kTapPatience runs out.
InputScript::Step TapStep(std::function<bool(Vector2&, std::string&)> locate, std::string what) {
    // Step state sits behind shared pointers because the lambda's captures are const and copies of
    // the step must share progress. It is reset on each way out, so the step could be played
    // again; -1 means the clock hasn't started.
    auto phase = std::make_shared<int>(0);
    auto since = std::make_shared<double>(-1.0);
    return [locate, what, phase, since]() -> InputScript::Outcome {
        if (*phase == 0) {
            Vector2 p;
            std::string why;
            if (*since < 0) *since = Time::unscaledTime;
            if (!locate(p, why)) {
                if (Time::unscaledTime - *since < kTapPatience) return InputScript::Outcome::Running();
                *since = -1.0;
                return InputScript::Outcome::Fail(what, why);
            }
            *since = -1.0;
            Input::FeedMousePosition(p);
            Input::FeedMouseButton(0, true);
            *phase = 1;
            return InputScript::Outcome::Running();
        }
        Input::FeedMouseButton(0, false);
        *phase = 0;
        return InputScript::Outcome::Done();
    };
}

// Requires exactly two words from position at to the end of the line.
Vector2 Point(const std::vector<Token>& t, size_t at) {
    if (t.size() != at + 2) throw std::invalid_argument("wants X Y");
    return {ParseFloat(t[at].text), ParseFloat(t[at + 1].text)};
}

void WantCount(const std::vector<Token>& t, size_t from, size_t atMost, size_t atLeast = 0) {
    // from must not exceed the token count, since the subtraction is unsigned. The word named in
    // the error is the first one too many.
    if (t.size() - from > atMost) throw std::invalid_argument("unexpected \"" + t[from + atMost].text + "\"");
    if (t.size() - from < atLeast) throw std::invalid_argument("wants more after " + t[0].text);
}

}  // namespace

// Checks every line before anything plays, so a typo near the end stops the run at the start.
// Blank and comment lines add no step but still count towards line numbers.
InputScript InputScript::Parse(const std::string& text) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            std::vector<Token> t = Tokenize(line);
            if (t.empty()) continue;
            const std::string verb = t[0].text;
            Step step;
            if (verb == "tap") {
                double x = 0;
                // A number as the first of two words means coordinates, and that locator succeeds
                // at once, so there is no waiting. A single word is an object path.
                if (t.size() == 3 && ParseNumber(t[1].text, x)) {
                    const Vector2 p = Point(t, 1);
                    step = TapStep([p](Vector2& out, std::string&) { return out = p, true; }, Join(t));
                } else if (t.size() == 2) {
                    const std::string path = t[1].text;
                    step = TapStep(
                        [path](Vector2& out, std::string& why) {
                            // Checked when the tap runs, not at parsing, so the UI may install its
                            // locator after the script is loaded.
                            if (!R().locate) {
                                why = "no UI in this program to find " + path + " in";
                                return false;
                            }
                            return R().locate(path, out, why);
                        },
                        Join(t));
                } else {
                    throw std::invalid_argument("tap wants an object path or X Y");
                }
            } else if (verb == "down" || verb == "move") {
                const Vector2 p = Point(t, 1);
                const bool down = verb == "down";
                // Returns Done, which ends the frame. In a drag written as down, move, up, each
                // event thus lands in a separate update.
                step = [p, down] {
                    Input::FeedMousePosition(p);
                    if (down) Input::FeedMouseButton(0, true);
                    return Outcome::Done();
                };
            } else if (verb == "up") {
                WantCount(t, 1, 0);
                step = [] {
                    Input::FeedMouseButton(0, false);
                    return Outcome::Done();
                };
            } else if (verb == "axis") {
                const Vector2 v = Point(t, 1);
                if (v.x < -1 || v.x > 1 || v.y < -1 || v.y > 1) throw std::invalid_argument("axes run from -1 to 1");
                step = [v] {
                    Input::SetVirtualAxis("Horizontal", v.x);
                    Input::SetVirtualAxis("Vertical", v.y);
                    // Setting the axes takes no frame, so the next command acts in the same
                    // update. The values stay as set here until another step changes them.
                    return Outcome::Instant();
                };
            } else if (verb == "key") {
                if (t.size() != 3) throw std::invalid_argument("key wants a key name and press, down or up");
                const KeyCode key = KeyByName(t[1].text);
                if (key == KeyCode::None) throw std::invalid_argument("unknown key " + t[1].text);
                const std::string action = t[2].text;
                if (action == "down" || action == "up") {
                    const bool down = action == "down";
                    step = [key, down] {
                        Input::FeedKey(key, down);
                        return Outcome::Done();
                    };
                } else if (action == "press") {
                    auto phase = std::make_shared<int>(0);
                    // The phase flips before it is tested. The first call sends key down and
                    // returns Running; the second sends key up and returns Done.
                    step = [key, phase] {
                        Input::FeedKey(key, *phase == 0);
                        *phase = 1 - *phase;
                        return *phase == 1 ? Outcome::Running() : Outcome::Done();
                    };
                } else {
                    throw std::invalid_argument("key wants press, down or up, not " + action);
                }
            } else if (verb == "wait") {
                if (t.size() >= 2 && t[1].text == "until") {
                    size_t end = t.size();
                    double timeout = 20.0;
                    // At least four words are needed, so the remaining range can't start past its
                    // end. "wait until timeout 5s" leaves an empty condition, which CompileCheck
                    // rejects.
                    if (t.size() >= 4 && t[t.size() - 2].text == "timeout") {
                        timeout = ParseSeconds(t.back().text);
                        end = t.size() - 2;
                    }
                    const CompiledCheck check = CompileCheck({t.begin() + 2, t.begin() + static_cast<long>(end)}, s.vars_);
                    auto since = std::make_shared<double>(-1.0);
                    const std::string within = check.source + " within " + FormatNumber(timeout) + "s";
                    step = [check, since, timeout, within] {
                        if (*since < 0) *since = Time::unscaledTime;
                        // The condition is tested before the clock, so it is evaluated at least
                        // once even with a timeout of 0. Any failure counts as "not yet", and the
                        // last one is what the timeout message reports.
                        Outcome o = check.run();
                        if (o.kind != Outcome::Kind::Failed) {
                            *since = -1.0;
                            return o;
                        }
                        if (Time::unscaledTime - *since < timeout) return Outcome::Running();
                        *since = -1.0;
                        return Outcome::Fail(within, o.found);
                    };
                } else {
                    WantCount(t, 1, 1, 1);
                    const std::string& a = t[1].text;
                    if (a.back() == 's') {
                        const double seconds = ParseSeconds(a);
                        auto since = std::make_shared<double>(-1.0);
                        step = [seconds, since] {
                            // Counts on Time::time, whereas taps and "wait until" measure their
                            // limits on Time::unscaledTime.
                            if (*since < 0) *since = Time::time;
                            // The small margin absorbs rounding in summed frame times. If a
                            // one-second wait reaches 0.9999999, it ends now and not a frame
                            // later.
                            if (Time::time - *since + 1e-6 < seconds) return Outcome::Running();
                            *since = -1.0;
                            return Outcome::Instant();
                        };
                    } else {
                        double frames = 0;
                        if (!ParseNumber(a, frames) || frames < 0 || frames != std::floor(frames))
                            throw std::invalid_argument("wait wants frames (a whole number), seconds (1.5s) or until");
                        auto left = std::make_shared<long long>(-1);
                        const auto n = static_cast<long long>(frames);
                        step = [n, left] {
                            if (*left < 0) *left = n;
                            // For "wait 2" the counter goes 2, 1, 0 and returns Running twice; the
                            // third update finds 0 and lets the next command run in that same
                            // frame. "wait 0" passes straight through.
                            if ((*left)-- > 0) return Outcome::Running();
                            *left = -1;
                            return Outcome::Instant();
                        };
                    }
                }
            } else if (verb == "expect") {
                const CompiledCheck check = CompileCheck({t.begin() + 1, t.end()}, s.vars_);
                // Evaluated once, so a condition that doesn't hold yet fails the script. Use "wait
                // until" for something that takes time.
                step = check.run;
            } else if (verb == "let") {
                if (t.size() < 4 || t[2].text != "=") throw std::invalid_argument("let wants NAME = VALUE");
                const std::string name = t[1].text;
                // The same characters Substitute reads after '$'. A name with any other character
                // could not be looked up whole.
                if (!std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
                    throw std::invalid_argument("a name is letters, digits and _: " + name);
                auto val = R().values.find(t[3].text);
                if (val == R().values.end()) throw std::invalid_argument("unknown value " + t[3].text);
                // The four fixed words are let, NAME, = and the value word. "let g = saved a.json
                // gold" has 4 + 2 = 6 tokens.
                if (t.size() != 4 + static_cast<size_t>(val->second.arity))
                    throw std::invalid_argument(t[3].text + " wants " + std::to_string(val->second.arity) + " word(s) after it");
                Probe probe = val->second.factory(Plain(t, 4, t.size()));
                const std::string what = Join(t, 3);
                // Copies the pointer, not the table, so what this step stores is visible to the
                // checks compiled from the same script. The value is a snapshot taken when the
                // step runs.
                auto vars = s.vars_;
                step = [probe, name, what, vars] {
                    Reading r = probe();
                    if (!r.ok) return Outcome::Fail(what, r.text);
                    (*vars)[name] = r.text;
                    return Outcome::Instant();
                };
            } else if (verb == "background") {
                if (t.size() != 2 || (t[1].text != "on" && t[1].text != "off"))
                    throw std::invalid_argument("background wants on or off");
                const bool on = t[1].text == "on";
                // "on" means the program is in the background: paused and without focus. "off"
                // reverses both.
                step = [on] {
                    Application::SetPaused(on);
                    Application::SetFocused(!on);
                    return Outcome::Done();
                };
            } else if (verb == "dump") {
                if (t.size() != 2) throw std::invalid_argument("dump wants an object path");
                const std::string path = t[1].text;
                step = [path] {
                    // Held in a std::function so that the lambda can call itself through its
                    // reference capture. It prints the object and its whole subtree, two spaces
                    // deeper per level.
                    std::function<void(GameObject*, int)> print = [&](GameObject* g, int depth) {
                        std::cout << std::string(static_cast<size_t>(depth) * 2, ' ') << g->name()
                                  << (g->activeSelf() ? "" : " (inactive)") << "\n";
                        for (const auto& ch : g->children()) print(ch.get(), depth + 1);
                    };
                    // "/" lists only the root objects, each with its scene's name, and does not
                    // descend into children.
                    if (path == "/") {
                        for (Scene* sc : SceneManager::LoadedScenes())
                            for (GameObject* r : sc->GetRootGameObjects())
                                std::cout << sc->name() << ": " << r->name() << (r->activeSelf() ? "" : " (inactive)") << "\n";
                    } else {
                        std::string why;
                        GameObject* go = FindPath(path, &why);
                        if (!go) return Outcome::Fail("dump " + path, why);
                        print(go, 0);
                    }
                    std::cout << std::flush;
                    return Outcome::Instant();
                };
            } else if (verb == "log") {
                const std::string message = Join(t, 1);
                step = [message] {
                    std::cout << "script: " << message << std::endl;
                    return Outcome::Instant();
                };
            } else if (verb == "quit") {
                WantCount(t, 1, 1);
                double code = 0;
                if (t.size() == 2 && (!ParseNumber(t[1].text, code) || code != std::floor(code) || code < 0 || code > 255))
                    throw std::invalid_argument("quit wants an exit code from 0 to 255");
                const int c = static_cast<int>(code);
                step = [c] {
                    Application::Quit(c);
                    return Outcome::Done();
                };
            } else if (auto cmd = R().commands.find(verb); cmd != R().commands.end()) {
                step = cmd->second(Plain(t, 1, t.size()));
            } else {
                throw std::invalid_argument("unknown command " + verb);
            }
            // The fourth field marks "quit" as the step that ends the script; the last one records
            // whether the line has been traced.
            s.steps_.push_back({number, Join(t), std::move(step), verb == "quit", false});
        } catch (const ScriptError&) {
            throw;
        } catch (const std::exception& e) {
            // Gives the line number to plain exceptions from the helpers and from registered
            // factories, which don't know it.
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

void InputScript::Fail(const std::string& expected, const std::string& found) {
    // Only the first failure is kept, so a later report can't replace the message that explains
    // the cause.
    if (failed()) return;
    failure_ = "script:" + std::to_string(currentLine()) + ": " + expected + " / " + found;
    std::cerr << failure_ << std::endl;
    Application::Quit(kFailed);
    // Fail also comes from Shutdown, when the run is already ending, so the exit code is set
    // directly as well as through Quit.
    Application::SetExitCode(kFailed);
}

// Call once per frame. It plays instant steps in a row until one needs the frame to end, fails, or
// the list runs out.
void InputScript::Update() {
    while (!finished() && !failed()) {
        Entry& e = steps_[next_];
        // A step that waits is called in many frames, so the flag keeps its line from being
        // printed each time.
        if (trace && !e.traced) {
            e.traced = true;
            std::cout << "script:" << e.line << ": " << e.source << std::endl;
        }
        Outcome o = e.step();
        // After "quit" the rest of the script is skipped and the script counts as finished, so
        // Shutdown doesn't report an early end.
        if (e.ends && o.kind == Outcome::Kind::Done) {
            next_ = steps_.size();
            return;
        }
        switch (o.kind) {
            // next_ stays put, so the same step is called again in the next frame.
            case Outcome::Kind::Running: return;
            case Outcome::Kind::Done: ++next_; return;
            case Outcome::Kind::DoneThisFrame: ++next_; break;
            case Outcome::Kind::Failed: Fail(o.expected, o.found); return;
        }
    }
}

namespace {

// Plays --script FILE, after Input has started the frame.
class ScriptPlayer : public Subsystem {
public:
    explicit ScriptPlayer(InputScript s) : script_(std::move(s)) {}
    void PollEvents() override { script_.Update(); }
    void Shutdown() override {
        // Steps left over at shutdown make the run a failure, for example when the game closes
        // itself before the last checks were reached.
        if (!script_.finished() && !script_.failed())
            script_.Fail("the script to run to its end", "the run ended first (frame " + std::to_string(Time::frameCount) + ")");
    }
    // Moving this value can change whether the script's input arrives after Input has started the
    // frame.
    int Order() const override { return -1500; }

private:
    InputScript script_;
};

}  // namespace

// Returns null without --script, so a normal run gets no player. A script that can't be read or
// parsed throws ScriptError from here, before any step plays.
std::unique_ptr<Subsystem> InputScript::CreateBackend() {
    const LaunchOptions& o = Application::options();
    if (!o.Has("script")) return nullptr;
    return std::make_unique<ScriptPlayer>(InputScript::Load(o.Get("script")));
}

}  // namespace eng
