/*
 * Does the JSON half of Fields: type checks and conversions of single values, lookups of
 * references, and error messages for content that does not fit. The templates in Fields.h split a
 * field into pieces and call down to these functions, handing along a path such as "points[2].x"
 * that ends up in the ContentError. A failed check throws through Fail, so an object may be left
 * with its earlier fields already set. The writing functions choose forms that the matching read
 * functions accept.
 */
#include "engine/core/Fields.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace eng {

// An empty ref or "." is self, a leading "/" starts at the top, and the rest is a child path. With
// self at Car/Body/Wheel, "/Body" climbs to Car and looks up Body; if Body is in prefabRoots the
// climb stops there, and "/Wheel" is looked up under Body.
Object* ReadContext::ResolveRef(const std::string& ref) const {
    if (!self) return nullptr;
    if (ref.empty() || ref == ".") return self;
    if (ref[0] == '/') {
        // The test includes self, so an object that is itself a prefab root is its own "/". With
        // prefabRoots null the climb runs on to the object without a parent.
        GameObject* top = self;
        while (top->parent() && !(prefabRoots && prefabRoots->count(top))) top = top->parent();
        const std::string rest = ref.substr(1);
        return rest.empty() ? top : top->FindChildByPath(rest);
    }
    return self->FindChildByPath(ref);
}

// A null target and a target without a resource path both come out as JSON null, which ReadRef
// turns back into a null reference.
Json WriteContext::RefToJson(const Object* target) const {
    if (!target) return nullptr;
    // Records write assets by path; objects of a scene have no stable name in a saved record.
    const std::string asset = Resources::PathOf(target);
    if (!asset.empty()) return Json{{"asset", asset}};
    return nullptr;
}

// Only a reader carries rctx_; in the other modes the error goes out with an empty file name.
void Fields::Fail(const std::string& path, const std::string& expected) const {
    throw ContentError(rctx_ ? rctx_->file : std::string(), path, expected);
}

// A key that holds null still counts as present. Outside Read mode the answer is false, whatever
// the object contains.
bool Fields::has(const char* name) const { return reading() && in_->is_object() && in_->contains(name); }

// --- reading --------------------------------------------------------------------

const Json* Fields::Member(const char* name) const {
    // A value that is not an object counts as having no fields, so the caller's members keep what
    // they hold.
    if (!in_->is_object()) return nullptr;
    auto it = in_->find(name);
    return it == in_->end() ? nullptr : &*it;
}

size_t Fields::ArraySize(const Json& j, const std::string& path) const {
    if (!j.is_array()) Fail(path, "expected an array");
    return j.size();
}

const Json& Fields::Element(const Json& j, size_t i) { return j[i]; }

void Fields::RequireObject(const Json& j, const std::string& path) const {
    if (!j.is_object()) Fail(path, "expected an object");
}

void Fields::ForEachMember(const Json& j, MemberVisitor visit, void* state) {
    for (auto it = j.begin(); it != j.end(); ++it) visit(state, it.key(), it.value());
}

// lo is signed and hi unsigned so that one function serves both kinds of key type. The whole key
// must be consumed: "12a" stops from_chars before the "a", so end falls short and the key fails.
// For an 8-bit unsigned key hi is 255, and "300" fails on range.
long long Fields::IntegerKey(const std::string& key, const std::string& path, long long lo, unsigned long long hi) const {
    long long k = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
    // A negative k is settled by lo alone; cast to unsigned it would become huge and fail against
    // hi.
    const bool fits = k >= lo && (k < 0 || static_cast<unsigned long long>(k) <= hi);
    if (ec != std::errc() || end != key.data() + key.size() || !fits) Fail(path + "." + key, "expected an integer key");
    return k;
}

long long Fields::ReadSigned(const Json& j, const std::string& path, long long lo, long long hi) const {
    if (!j.is_number_integer()) Fail(path, "expected an integer");
    // Parsed non-negative integers are stored as unsigned, so each storage kind is compared in its
    // own type. With hi 127, a parsed 200 takes the unsigned branch and fails, and a value beyond
    // the signed 64-bit range can't wrap to a negative one before the test.
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
                                             : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
    if (!fits) Fail(path, "expected an integer that fits the field");
    return j.get<long long>();
}

unsigned long long Fields::ReadUnsigned(const Json& j, const std::string& path, unsigned long long hi) const {
    if (!j.is_number_integer()) Fail(path, "expected an integer");
    // An integer assigned from a signed C++ value stays signed even when positive, so this branch
    // accepts it once negatives are ruled out.
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= hi
                                             : j.get<int64_t>() >= 0 && static_cast<uint64_t>(j.get<int64_t>()) <= hi;
    if (!fits) Fail(path, "expected an integer that fits the field");
    return j.get<unsigned long long>();
}

// The position in names is the enum value, so names must list the enumerators from 0 up without
// gaps: with {"Loop", "PingPong"}, "PingPong" gives 1. Matching is exact, case included.
int Fields::ReadEnum(const Json& j, const std::string& path, const char* const* names, size_t count) const {
    // Numbers are accepted because WriteEnum falls back to one for a value without a name.
    if (j.is_number_integer()) return j.get<int>();
    if (!j.is_string()) Fail(path, "expected an enum name or number");
    const std::string& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
        if (s == names[i]) return static_cast<int>(i);
    std::string all;
    for (size_t i = 0; i < count; ++i) all += (all.empty() ? "" : ", ") + std::string(names[i]);
    Fail(path, "expected one of " + all);
}

int Fields::ReadEnumNumber(const Json& j, const std::string& path) const {
    if (!j.is_number_integer()) Fail(path, "expected an integer enum value");
    return j.get<int>();
}

void Fields::ReadAny(const Json& j, Json& v) { v = j; }

void Fields::ReadLeaf(const Json& j, bool& v, const std::string& path) const {
    if (!j.is_boolean()) Fail(path, "expected true or false");
    v = j.get<bool>();
}

void Fields::ReadLeaf(const Json& j, float& v, const std::string& path) const {
    // Whole numbers pass too: 2 reads the same as 2.0.
    if (!j.is_number()) Fail(path, "expected a number");
    v = j.get<float>();
}

void Fields::ReadLeaf(const Json& j, double& v, const std::string& path) const {
    if (!j.is_number()) Fail(path, "expected a number");
    v = j.get<double>();
}

void Fields::ReadLeaf(const Json& j, std::string& v, const std::string& path) const {
    if (!j.is_string()) Fail(path, "expected a string");
    v = j.get<std::string>();
}

void Fields::ReadLeaf(const Json& j, Vector2& v, const std::string& path) const {
    if (!j.is_array() || j.size() != 2) Fail(path, "expected [x, y]");
    ReadLeaf(j[0], v.x, Index(path, 0));
    ReadLeaf(j[1], v.y, Index(path, 1));
}

void Fields::ReadLeaf(const Json& j, Vector3& v, const std::string& path) const {
    if (!j.is_array() || j.size() != 3) Fail(path, "expected [x, y, z]");
    for (size_t i = 0; i < 3; ++i) ReadLeaf(j[i], v[static_cast<int>(i)], Index(path, i));
}

void Fields::ReadLeaf(const Json& j, Vector4& v, const std::string& path) const {
    if (!j.is_array() || j.size() != 4) Fail(path, "expected [x, y, z, w]");
    for (size_t i = 0; i < 4; ++i) ReadLeaf(j[i], v[static_cast<int>(i)], Index(path, i));
}

// The length decides the meaning: three numbers go through Quaternion::Euler, four are the
// components in the order WriteLeaf stores them.
void Fields::ReadLeaf(const Json& j, Quaternion& v, const std::string& path) const {
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        ReadLeaf(j, e, path);
        v = Quaternion::Euler(e);
    } else if (j.is_array() && j.size() == 4) {
        v = Quaternion{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    } else {
        Fail(path, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    }
}

void Fields::ReadLeaf(const Json& j, Color& v, const std::string& path) const {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), v)) Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        ReadLeaf(j[0], v.r, Index(path, 0));
        ReadLeaf(j[1], v.g, Index(path, 1));
        ReadLeaf(j[2], v.b, Index(path, 2));
        // Set before the optional fourth element, so [r, g, b] gets full alpha whatever v held
        // before.
        v.a = 1.0f;
        if (j.size() == 4) ReadLeaf(j[3], v.a, Index(path, 3));
    } else {
        Fail(path, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
    }
}

void Fields::ReadLeaf(const Json& j, Rect& v, const std::string& path) const {
    if (!j.is_array() || j.size() != 4) Fail(path, "expected [x, y, width, height]");
    ReadLeaf(j[0], v.x, Index(path, 0));
    ReadLeaf(j[1], v.y, Index(path, 1));
    ReadLeaf(j[2], v.width, Index(path, 2));
    ReadLeaf(j[3], v.height, Index(path, 3));
}

Object* Fields::ReadRef(const Json& j, const std::string& path, const detail::RefTarget& target) const {
    if (j.is_null()) return nullptr;
    if (j.is_object() && j.contains("ref")) {
        if (!j["ref"].is_string()) Fail(path + ".ref", "expected a path string");
        const std::string ref = j["ref"].get<std::string>();
        // The part after '#' names a component: "Body/Door#Hinge" splits at index 9 into
        // "Body/Door" and "Hinge". Without '#', find gives npos and substr(0, npos) keeps the
        // whole string.
        const size_t hash = ref.find('#');
        const std::string typeName = hash == std::string::npos ? "" : ref.substr(hash + 1);
        // A path that leads nowhere and an object of the wrong type both give null here, and so
        // the same error.
        Object* t = target.pick(rctx_->ResolveRef(ref.substr(0, hash)), typeName);
        if (!t) Fail(path, "reference \"" + ref + "\" does not name a " + detail::TypeLabel(target.type));
        return t;
    }
    if (j.is_object() && j.contains("asset")) {
        if (!j["asset"].is_string()) Fail(path + ".asset", "expected a resource path");
        const std::string asset = j["asset"].get<std::string>();
        Object* t = nullptr;
        // The loader's error is rethrown under the path of the field that named the asset, with
        // its own text kept in brackets.
        try {
            t = target.load(asset);
        } catch (const ContentError& e) {
            Fail(path, std::string("asset \"") + asset + "\" could not be loaded (" + e.what() + ")");
        }
        if (!t) Fail(path, "asset \"" + asset + "\" is missing or of another kind");
        return t;
    }
    Fail(path, "expected null, {\"ref\": path} or {\"asset\": path}");
}

// --- writing --------------------------------------------------------------------

Json& Fields::Member(Json& j, const std::string& key) { return j[key]; }

// The returned reference is good until the next push_back, so the caller fills this element before
// adding another.
Json& Fields::Append(Json& j) {
    j.push_back(nullptr);
    return j.back();
}

void Fields::MakeArray(Json& j) { j = Json::array(); }
void Fields::MakeObject(Json& j) { j = Json::object(); }
void Fields::WriteSigned(Json& j, long long v) { j = v; }
void Fields::WriteUnsigned(Json& j, unsigned long long v) { j = v; }

void Fields::WriteEnum(Json& j, int v, const char* const* names, size_t count) {
    if (v >= 0 && static_cast<size_t>(v) < count)
        j = names[v];
    else
        j = v;
}

void Fields::WriteAny(Json& j, const Json& v) { j = v; }
void Fields::WriteLeaf(Json& j, bool v) { j = v; }
// JSON numbers are held as double; a float widened to double narrows back to the same float when
// read.
void Fields::WriteLeaf(Json& j, float v) { j = v; }
void Fields::WriteLeaf(Json& j, double v) { j = v; }
void Fields::WriteLeaf(Json& j, const std::string& v) { j = v; }
void Fields::WriteLeaf(Json& j, const Vector2& v) { j = Json::array({v.x, v.y}); }
void Fields::WriteLeaf(Json& j, const Vector3& v) { j = Json::array({v.x, v.y, v.z}); }
void Fields::WriteLeaf(Json& j, const Vector4& v) { j = Json::array({v.x, v.y, v.z, v.w}); }
void Fields::WriteLeaf(Json& j, const Quaternion& v) { j = Json::array({v.x, v.y, v.z, v.w}); }
void Fields::WriteLeaf(Json& j, const Color& v) { j = Json::array({v.r, v.g, v.b, v.a}); }
void Fields::WriteLeaf(Json& j, const Rect& v) { j = Json::array({v.x, v.y, v.width, v.height}); }

void Fields::WriteRef(Json& j, const Object* target) const { j = wctx_->RefToJson(target); }

namespace detail {
// go must not be null. The transform comes from its own accessor; for other names the first
// component that matches wins.
Object* FindComponentByName(GameObject* go, const std::string& typeName) {
    if (typeName == "Transform") return go->transform();
    for (const auto& c : go->components())
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}
GameObject* AsGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }
// A class the registry does not know falls back to the type_info name, whose spelling depends on
// the compiler.
std::string TypeLabel(const std::type_info& type) {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    const ComponentType* t = Registry::ComponentOf(std::type_index(type));
    return t ? t->name : std::string(type.name());
}
}  // namespace detail

}  // namespace eng
