/*
 * Tests Fields, which writes a struct to JSON or fills it from JSON by running the struct's
 * Reflect method, so one list of names serves both directions. Write runs Reflect with a writer;
 * ReadError runs it with a reader and turns a ContentError into its text, so that tables of cases
 * can compare messages. Record takes part in the round trip and in the wording of errors, Counts
 * in the limits of integer fields. Messages start with the name given to the read context and then
 * give the path to the bad value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace {

enum class Gait { Walk, Run };
enum class Slot { A, B, C };  // no names: read and written as numbers

}  // namespace

// Specialised in its own namespace, so the unnamed one is closed and opened again around it. It
// has to stand before Record, whose Reflect makes use of it.
template <>
struct eng::EnumNames<Gait> {
    // Indexed by the enum's value, so the order has to follow the enumerators: 0 is Walk and 1 is
    // Run.
    static constexpr const char* names[] = {"Walk", "Run"};
};

namespace {

struct Inner {
    int count = 0;
    std::string label;
    void Reflect(eng::Fields& f) {
        f("count", count);
        f("label", label);
    }
};

// Integers of different width and sign plus integer keys, so that each has a limit of its own to
// test.
struct Counts {
    int small = 0;
    int64_t wide = 0;
    uint32_t positive = 0;
    std::map<int, int> byId;
    void Reflect(eng::Fields& f) {
        f("small", small);
        f("wide", wide);
        f("positive", positive);
        f("byId", byId);
    }
};

// One field of every kind the field list takes apart.
struct Record {
    bool flag = false;
    int small = 0;
    // Unsigned and 64 bits wide, to hold values above the largest int64_t.
    uint64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string name;
    eng::Vector2 size;
    eng::Vector3 pos;
    eng::Vector4 plane;
    eng::Quaternion turn;
    eng::Color tint;
    eng::Rect area;
    Gait gait = Gait::Walk;
    Slot slot = Slot::A;
    std::vector<int> list;
    std::map<std::string, float> byName;
    // JSON keys are strings, so the keys of this map are converted both ways: -1 is written as
    // "-1".
    std::map<int, std::string> byId;
    Inner inner;
    std::vector<Inner> inners;
    // Holds free-form JSON, which has to pass through unchanged.
    eng::Json extra;
    eng::Ref<eng::GameObject> target;
    void Reflect(eng::Fields& f) {
        f("flag", flag);
        f("small", small);
        f("big", big);
        f("ratio", ratio);
        f("precise", precise);
        f("name", name);
        f("size", size);
        f("pos", pos);
        f("plane", plane);
        f("turn", turn);
        f("tint", tint);
        f("area", area);
        f("gait", gait);
        f("slot", slot);
        f("list", list);
        f("byName", byName);
        f("byId", byId);
        f("inner", inner);
        f("inners", inners);
        f("extra", extra);
        f("target", target);
    }
};

// Takes the record by plain reference because Reflect also serves reading and so is not const.
eng::Json Write(Record& r) {
    eng::Json j = eng::Json::object();
    eng::WriteContext ctx;
    eng::Fields f = eng::Fields::Writer(j, ctx);
    r.Reflect(f);
    return j;
}

// Reads `text` into `out`; the error text, or "" when it read.
template <class T>
std::string ReadError(const std::string& text, T& out) {
    // The text has to be valid JSON: parsing stands outside the try, so a slip in a test case is
    // not reported as a field error.
    const eng::Json j = eng::Json::parse(text);
    // The name is "Record" for whatever type is read, so messages about Counts start with it too.
    eng::ReadContext ctx{"Record", nullptr};
    eng::Fields f = eng::Fields::Reader(j, ctx, "");
    try {
        out.Reflect(f);
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(FieldsJson, EveryKindOfFieldWritesAsTheFilesSpellItAndReadsBack) {
    // The fractions here have exact binary forms, so comparing the written JSON for equality needs
    // no tolerance. The value of "big" is the largest uint64_t.
    const char* text = R"({
        "flag": true, "small": -7, "big": 18446744073709551615, "ratio": 0.5, "precise": 0.125, "name": "box",
        "size": [1.0, 2.0], "pos": [1.0, -2.0, 3.5], "plane": [0.0, 1.0, 0.0, -4.0], "turn": [0.0, 0.0, 0.0, 1.0],
        "tint": [1.0, 0.5, 0.25, 1.0], "area": [0.0, 10.0, 20.0, 30.0], "gait": "Run", "slot": 2,
        "list": [3, 1, 2], "byName": {"a": 1.5, "b": -2.0}, "byId": {"-1": "minus", "7": "seven"},
        "inner": {"count": 4, "label": "in"}, "inners": [{"count": 1, "label": "x"}, {"count": 2, "label": ""}],
        "extra": {"any": [1, "two"]}, "target": null
    })";
    Record read;
    ASSERT_EQ(ReadError(text, read), "");
    EXPECT_EQ(read.gait, Gait::Run);
    EXPECT_EQ(read.slot, Slot::C);
    EXPECT_EQ(read.big, UINT64_MAX);
    EXPECT_EQ(read.byId.at(-1), "minus");
    EXPECT_EQ(read.inners.at(1).count, 2);
    // Compares the whole tree, so a field that is lost, renamed or added on writing fails as well.
    EXPECT_EQ(Write(read), eng::Json::parse(text));

    // Files may also spell colours in hex, rotations as Euler angles and enums by number.
    Record other;
    // The keys left out are no error. 0x80 is 128, so green is 128 / 255; six hex digits give an
    // alpha of 1, and three zero angles give the rotation with w = 1.
    ASSERT_EQ(ReadError(R"({"tint": "#FF8040", "turn": [0, 0, 0], "gait": 1})", other), "");
    EXPECT_EQ(other.gait, Gait::Run);
    EXPECT_FLOAT_EQ(other.tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(other.tint.a, 1.0f);
    EXPECT_FLOAT_EQ(other.turn.w, 1.0f);

    // A named enum outside its names is written as its number.
    other.gait = static_cast<Gait>(5);
    // Gait has names for 0 and 1 only, so 5 falls back to the number and is not lost.
    EXPECT_EQ(Write(other)["gait"], 5);
}

TEST(FieldsJson, BadValuesNameTheirPathAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each case has one bad value, so the message is settled. Array elements appear in the path as
    // [1] and object keys after a dot, as in inners[1].count.
    const Case cases[] = {
        {R"({"flag": 1})", "Record: flag: expected true or false"},
        {R"({"ratio": "half"})", "Record: ratio: expected a number"},
        {R"({"name": 3})", "Record: name: expected a string"},
        {R"({"pos": [1, 2]})", "Record: pos: expected [x, y, z]"},
        {R"({"pos": [1, "y", 3]})", "Record: pos[1]: expected a number"},
        {R"({"turn": [1, 2]})", "Record: turn: expected Euler angles [x, y, z] or a quaternion [x, y, z, w]"},
        {R"({"tint": "#XYZ"})", "Record: tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"area": [0, 0, 1, "h"]})", "Record: area[3]: expected a number"},
        {R"({"gait": "Fly"})", "Record: gait: expected one of Walk, Run"},
        {R"({"gait": true})", "Record: gait: expected an enum name or number"},
        {R"({"slot": "B"})", "Record: slot: expected an integer enum value"},
        {R"({"list": {}})", "Record: list: expected an array"},
        {R"({"list": [1, true]})", "Record: list[1]: expected an integer"},
        {R"({"byName": []})", "Record: byName: expected an object"},
        {R"({"byName": {"a": "b"}})", "Record: byName.a: expected a number"},
        {R"({"inner": 3})", "Record: inner: expected an object"},
        {R"({"inners": [{}, {"count": "x"}]})", "Record: inners[1].count: expected an integer"},
        {R"({"target": 5})", "Record: target: expected null, {\"ref\": path} or {\"asset\": path}"},
        {R"({"target": {"ref": 5}})", "Record: target.ref: expected a path string"},
        {R"({"target": {"ref": "Nowhere"}})", "Record: target: reference \"Nowhere\" does not name a GameObject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new record for each case, so nothing read by an earlier one carries over.
        Record r;
        EXPECT_EQ(ReadError(c.json, r), c.error);
    }
}

TEST(FieldsIntegers, ValuesThatDontFitTheFieldAreErrorsNotWrapArounds) {
    struct Case {
        const char* json;
        const char* error;  // part of the message, "" for a clean read
    };
    // The first row sits exactly on the limits of its fields. -2147483649 is one below the
    // smallest int, and 18446744073709551615 fits 64 bits only without a sign. A key has to be a
    // number from end to end, so "12abc" is refused and not read as 12.
    const Case cases[] = {
        {R"({"small": 2147483647, "wide": -9223372036854775808, "positive": 4294967295})", ""},
        {R"({"small": 5000000000})", "small: expected an integer that fits the field"},
        {R"({"small": -2147483649})", "small: expected an integer that fits the field"},
        {R"({"positive": -1})", "positive: expected an integer that fits the field"},
        {R"({"wide": 18446744073709551615})", "wide: expected an integer that fits the field"},
        {R"({"byId": {"12": 1, "-3": 2}})", ""},
        {R"({"byId": {"12abc": 1}})", "byId.12abc: expected an integer key"},
        {R"({"byId": {"": 1}})", "byId.: expected an integer key"},
        {R"({"byId": {"9999999999": 1}})", "byId.9999999999: expected an integer key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Counts counts;
        const std::string error = ReadError(c.json, counts);
        // An empty expectation needs its own comparison: find with an empty string succeeds on any
        // text, so an unexpected error would pass.
        if (*c.error == 0)
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // A read without an error could still store a wrong number, so the limits and a negative key
    // are checked by value too.
    Counts ok;
    ASSERT_EQ(ReadError(R"({"small": 2147483647, "wide": -9223372036854775808, "byId": {"-3": 2}})", ok), "");
    EXPECT_EQ(ok.small, 2147483647);
    EXPECT_EQ(ok.wide, INT64_MIN);
    EXPECT_EQ(ok.byId.at(-3), 2);
}

}  // namespace
