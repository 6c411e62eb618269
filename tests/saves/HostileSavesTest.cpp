/*
 * Damages a set of stored files in one way, starts the game on them as a separate process and
 * checks that it ends normally with the files' contents still to be found. Mutations() lists the
 * ways, and each becomes a test of its own. A test plants the files in a fresh temporary folder,
 * notes in `planted` what they hold, runs the game through RunGame and then searches the folder
 * with KeptSomewhere. The mutation's Kind steers both the planting and the checks, so a new kind
 * needs a case in both switches.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "tests/engine/platform/Unreadable.h"
#include "tests/saves/GameProcess.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kHere = OD_SAVES_DIR;

// Binary mode keeps the bytes unchanged for the exact comparisons; a file that can't be opened
// reads as an empty string, not as an error.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// game can be started on it.
void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Every leaf of a JSON value replaced by f(leaf).
Json MapLeaves(const Json& j, const std::function<Json(const Json&)>& f) {
    // Objects and arrays are rebuilt with the same keys and order of elements, so only the leaves
    // differ and the shape of the save stays intact. An empty container has no leaves and comes
    // back empty.
    if (j.is_object()) {
        Json o = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = MapLeaves(it.value(), f);
        return o;
    }
    if (j.is_array()) {
        Json a = Json::array();
        for (const Json& e : j) a.push_back(MapLeaves(e, f));
        return a;
    }
    return f(j);
}

// Every number written as `literal` (which the JSON library itself could not produce).
std::string EveryNumberAs(const std::string& text, const std::string& literal) {
    // With these arguments a parse error gives a discarded value instead of an exception, which is
    // how text that isn't JSON is recognised.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return literal;  // the token: a number instead of a token
    // Numbers first become a marker string, and the marker is then replaced together with its
    // quotes: {"a":5} turns into {"a":"@@number@@"} and then {"a":1e400}. The 12 is the marker's
    // ten characters plus two quotes. The loop ends because the literal doesn't contain the
    // marker.
    std::string out = MapLeaves(j, [](const Json& v) { return v.is_number() ? Json("@@number@@") : v; }).dump();
    for (size_t at; (at = out.find("\"@@number@@\"")) != std::string::npos;) out.replace(at, 12, literal);
    return out;
}

// Content and OddValues both write changed bytes, but are checked differently: 1e400 is too large
// for a double and counts as Content, while 1.7e308 still fits and counts as OddValues. Fifo, Link
// and Folder put something other than a regular file at the path; Unreadable keeps the bytes and
// takes the permissions away.
enum class Kind { Content, OddValues, Fifo, Link, Folder, Unreadable };

// One way of damaging a file: applied to every stored file at once in one launch.
struct Mutation {
    const char* name;
    Kind kind;
    // This is null for the other kinds, and calling an empty std::function throws, so only the
    // Content and OddValues cases may use it.
    std::function<std::string(const std::string&)> change;  // for Content and OddValues
};

const std::vector<Mutation>& Mutations() {
    static const std::vector<Mutation> all = {
        {"Truncated", Kind::Content, [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"Empty", Kind::Content, [](const std::string&) { return std::string(); }},
        {"RandomBytes", Kind::Content,
         [](const std::string& t) {
             // The seed is the file's length, so the same file gets the same bytes on every run
             // and a failure can be repeated.
             std::mt19937 rng(static_cast<unsigned>(t.size()));
             std::string s(64 + t.size(), '\0');
             for (char& c : s) c = static_cast<char>(rng());
             return s;
         }},
        {"WrongTypes", Kind::Content,
         [](const std::string& t) {
             const Json j = Json::parse(t, nullptr, false);
             if (j.is_discarded()) return std::string("{\"token\": 12}");
             // Each leaf changes its type: 5 becomes "7", "a" becomes 7, true becomes "yes" and
             // null becomes []. The stated return type is needed because the branches return
             // different types.
             return MapLeaves(j, [](const Json& v) -> Json {
                        if (v.is_number()) return "7";
                        if (v.is_string()) return 7;
                        if (v.is_boolean()) return "yes";
                        return Json::array();
                    }).dump();
         }},
        {"NumberOutOfRange", Kind::Content, [](const std::string& t) { return EveryNumberAs(t, "1e400"); }},
        {"BadUtf8", Kind::Content,
         [](const std::string& t) {
             const size_t brace = t.find('{');
             if (brace == std::string::npos) return t + "\xff\xfe";
             return t.substr(0, brace + 1) + "\"\xff\xfe\":0," + t.substr(brace + 1);
         }},
        {"DeepNesting", Kind::Content,
         [](const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); }},
        {"NegativeNumbers", Kind::OddValues, [](const std::string& t) { return EveryNumberAs(t, "-1000000000"); }},
        {"HugeIntegers", Kind::OddValues, [](const std::string& t) { return EveryNumberAs(t, "9223372036854775807"); }},
        {"HugeReals", Kind::OddValues, [](const std::string& t) { return EveryNumberAs(t, "1.7e308"); }},
        {"Fifo", Kind::Fifo, nullptr},
        {"Link", Kind::Link, nullptr},
        {"Folder", Kind::Folder, nullptr},
        {"Unreadable", Kind::Unreadable, nullptr},
    };
    return all;
}

// The node at `name`, or one of its "<name>.corrupt-*" siblings, that `match` accepts.
bool KeptSomewhere(const fs::path& dir, const std::string& name, const std::function<bool(const fs::path&)>& match) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; the full ".corrupt-" in it keeps a file whose name merely begins the same from
        // counting.
        if ((n == name || n.rfind(name + ".corrupt-", 0) == 0) && match(e.path())) return true;
    }
    return false;
}

// GoogleTest finds this by argument lookup, so it has to stay in Mutation's namespace; failures
// then show the name instead of the raw bytes of the struct.
void PrintTo(const Mutation& m, std::ostream* os) { *os << m.name; }

class HostileSaves : public ::testing::TestWithParam<Mutation> {};

}  // namespace

// Every stored file damaged the same way, then a launch that reaches the menu and plays on for a
// while: no crash, no hang, and nothing the player had destroyed. What does not load is kept
// aside byte for byte, what is not a file is moved aside as it is (a link's target never
// touched), and what cannot be read is left exactly as it was.
TEST_P(HostileSaves, TheGameStartsAndDestroysNothing) {
    const Mutation& m = GetParam();
    std::string tmpl = (fs::temp_directory_path() / "od-hostile-XXXXXX").string();
    // mkdtemp writes the final name into its argument, which is why the template is a modifiable
    // string. Each run gets its own folder.
    const fs::path root = ::mkdtemp(tmpl.data());
    const fs::path data = root / "data";
    // The link targets live beside the data folder, not in it, so a change to them shows that the
    // game wrote through a link.
    const fs::path outside = root / "outside";
    fs::create_directories(data);
    fs::create_directories(outside);
    std::map<std::string, std::string> planted;  // what each file holds after the damage
    for (const auto& e : fs::directory_iterator(kHere / "data/Hostile")) {
        const std::string name = e.path().filename().string();
        const std::string text = ReadAll(e.path());
        const fs::path at = data / name;
        switch (m.kind) {
            case Kind::Content:
            case Kind::OddValues: planted[name] = m.change(text); break;
            case Kind::Unreadable: planted[name] = text; break;
            // A FIFO stores no bytes, so nothing is noted in `planted` and its check comes after
            // the main loop. Opening one to read normally blocks until a writer appears, which
            // would show up as a timeout.
            case Kind::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
            case Kind::Link:
                WriteAll(outside / name, text);
                fs::create_symlink(outside / name, at);
                planted[name] = text;
                break;
            case Kind::Folder:
                fs::create_directory(at);
                WriteAll(at / "inside", text);
                planted[name] = text;
                break;
        }
        if (m.kind == Kind::Content || m.kind == Kind::OddValues || m.kind == Kind::Unreadable) WriteAll(at, planted[name]);
        // The permissions go last, because without them an ordinary user could not open the file
        // to write it.
        if (m.kind == Kind::Unreadable) ::chmod(at.c_str(), 0);
    }
    GameLaunch launch = Launch(data, kHere / "scripts/Relaunch.txt");
    launch.timeoutSeconds = 90;
    if (m.kind == Kind::Unreadable) {
        // Root can read files whatever their mode, so under root this case means something only if
        // the game runs as another user. The folder is removed before the skip because GTEST_SKIP
        // returns from the test.
        if (::geteuid() == 0 && !unreadable::DropRootPossible()) {
            fs::remove_all(root);
            GTEST_SKIP() << "running as root and can't become an unprivileged user: an unreadable file can't be made";
        }
        unreadable::HandOver(data);
        launch.unprivileged = true;
    }
    const GameRun run = RunGame(launch);
    EXPECT_FALSE(run.timedOut) << "the game hangs";
    EXPECT_TRUE(run.Exited(0)) << "exit " << run.exitCode << ", signal " << run.signal << "\n" << Tail(run.output);

    for (const auto& [name, text] : planted) {
        SCOPED_TRACE(name);
        const fs::path at = data / name;
        switch (m.kind) {
            case Kind::Content:
                // A journal that still reads as one is completed: its records are written, and
                // those that don't load are kept aside in turn.
                if (name == "SaveJournal" && run.output.find("completed a save that was cut short") != std::string::npos)
                    break;
                // symlink_status looks at the node itself, so a link to a file with the right
                // bytes would not pass as the kept file.
                EXPECT_TRUE(KeptSomewhere(data, name, [&](const fs::path& p) {
                    return fs::is_regular_file(fs::symlink_status(p)) && ReadAll(p) == text;
                })) << "the damaged file is kept byte for byte";
                break;
            case Kind::OddValues: break;  // such values load and are reconciled; the launch is the check
            case Kind::Fifo: break;
            case Kind::Link:
                EXPECT_EQ(ReadAll(outside / name), text) << "a link's target is never written through";
                EXPECT_TRUE(KeptSomewhere(data, name, [](const fs::path& p) { return fs::is_symlink(p); }));
                break;
            case Kind::Folder:
                EXPECT_TRUE(KeptSomewhere(data, name, [&](const fs::path& p) {
                    return fs::is_directory(fs::symlink_status(p)) && ReadAll(p / "inside") == text;
                }));
                break;
            case Kind::Unreadable: {
                struct stat st {};
                ASSERT_EQ(::lstat(at.c_str(), &st), 0);
                // The mode is compared before the chmod below, which changes it so that this
                // process can read the bytes for the next check.
                EXPECT_EQ(st.st_mode & 0777, 0u) << "left as it was";
                ::chmod(at.c_str(), 0644);
                EXPECT_EQ(ReadAll(at), text) << "never written over";
                break;
            }
        }
    }
    // `planted` is empty for this kind, so the names are taken from the source folder again.
    if (m.kind == Kind::Fifo)
        for (const auto& e : fs::directory_iterator(kHere / "data/Hostile")) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(KeptSomewhere(data, name, [](const fs::path& p) {
                return fs::is_fifo(fs::symlink_status(p));
            })) << name << ": the FIFO is still there or moved aside";
        }
    if (m.kind == Kind::Unreadable) {
        size_t notices = 0;
        // Stepping one character past each hit lets the search find the next one. All files are
        // unreadable in this run, yet the notice has to appear exactly once, not once per file.
        for (size_t at = 0; (at = run.output.find("Progress cannot be saved", at)) != std::string::npos; ++at) ++notices;
        EXPECT_EQ(notices, 1u) << "said once";
    }
    fs::remove_all(root);
}

// The mutation's name becomes the end of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryStoredFile, HostileSaves, ::testing::ValuesIn(Mutations()),
                         [](const ::testing::TestParamInfo<Mutation>& info) { return std::string(info.param.name); });
