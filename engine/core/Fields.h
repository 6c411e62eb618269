/*
 * Lets a single Reflect list per class drive reading JSON, writing JSON and cloning. A factory
 * picks the mode, and each call with a name and a value goes to Read, Write or Clone, where the
 * code is chosen at compile time from the value's type. Cloning runs the list twice: a collecting
 * pass records the addresses of the source's fields, then an assigning pass on the copy uses them
 * up in the same order. Reflect must therefore visit the same fields in the same order in both
 * passes. Read errors throw ContentError with the JSON path, and fields read before the error keep
 * their new values.
 */
#pragma once
#include <charconv>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <unordered_set>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace eng {

using Json = nlohmann::json;
class GameObject;
class Component;

// Names for an enum so files can say "Loop" instead of 1. Specialise per enum:
//   template <> struct EnumNames<PathType> { static constexpr const char* names[] = {"Loop", "PingPong"}; };
template <class E>
struct EnumNames;

// How references are resolved while reading a file.
struct ReadContext {
    // Used in error messages, not for opening anything.
    std::string file;
    GameObject* self = nullptr;  // the object that holds the fields being read
    // Roots of the prefabs the file is made of: a leading "/" starts at the nearest one.
    const std::unordered_set<const GameObject*>* prefabRoots = nullptr;
    // Resolves "Child/Grand" relative to self ("/" starts at the root); nullptr when not found.
    Object* ResolveRef(const std::string& ref) const;
};

// How references are written: objects inside `root` by path, assets by resource path.
struct WriteContext {
    // Written paths start here, and targets outside this tree become null.
    GameObject* root = nullptr;
    GameObject* self = nullptr;
    Json RefToJson(const Object* target) const;
};

// Maps originals to their copies while cloning a hierarchy.
struct CloneContext {
    // Has to hold the copies before fields are assigned; a reference to an original that is not
    // entered yet would keep pointing at the original.
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* o) const {
        auto it = map.find(o);
        // Assets and objects outside the cloned hierarchy are not in the map, so original and copy
        // share them. Null comes back as null.
        return it == map.end() ? o : it->second;
    }
};

// The one list of serialised fields of a class:
//   void Reflect(eng::Fields& f) override { Base::Reflect(f); f("speed", speed); f("path", path); }
// The same list reads JSON, writes JSON and clones objects.
class Fields {
public:
    // Collect and Assign are the two halves of one clone: first the source, then the copy.
    enum class Mode { Read, Write, Collect, Assign };

    // Keeps pointers to j and ctx, so both must outlive the returned object. The path is the
    // prefix for messages and may be empty at the root.
    static Fields Reader(const Json& j, ReadContext& ctx, std::string path) {
        Fields f(Mode::Read);
        f.in_ = &j;
        f.rctx_ = &ctx;
        f.path_ = std::move(path);
        return f;
    }
    static Fields Writer(Json& j, const WriteContext& ctx) {
        Fields f(Mode::Write);
        f.out_ = &j;
        f.wctx_ = &ctx;
        return f;
    }
    // Stores addresses, not values, so the source must neither move nor resize its fields until
    // the assigning pass is over.
    static Fields Collector(std::vector<const void*>& slots) {
        Fields f(Mode::Collect);
        f.slots_ = &slots;
        return f;
    }
    static Fields Assigner(const std::vector<const void*>& slots, const CloneContext& ctx) {
        Fields f(Mode::Assign);
        f.cslots_ = &slots;
        f.cctx_ = &ctx;
        return f;
    }

    bool reading() const { return mode_ == Mode::Read; }
    bool writing() const { return mode_ == Mode::Write; }
    bool cloning() const { return mode_ == Mode::Collect || mode_ == Mode::Assign; }
    // False in the other modes, so a Reflect that asks for a key must not let the answer change
    // which fields a clone visits.
    bool has(const char* name) const { return reading() && in_->is_object() && in_->contains(name); }
    const std::string& path() const { return path_; }

    // The step a Reflect list repeats for each field. It returns the same object so that calls can
    // be chained.
    template <class T>
    Fields& operator()(const char* name, T& value) {
        switch (mode_) {
            case Mode::Read:
                if (in_->is_object()) {
                    auto it = in_->find(name);
                    // A missing key is not an error: the field keeps the value it had, normally
                    // the default from its class.
                    if (it != in_->end()) Read(*it, value, Sub(name));
                }
                break;
            // Indexing creates the key, and turns a still-null JSON value into an object first.
            case Mode::Write: Write((*out_)[name], value); break;
            case Mode::Collect: slots_->push_back(&value); break;
            // The slot has lost its type, so the cast relies on order alone: the third call here
            // must be for the same field as the third call while collecting. A list that branches
            // on differing state would read a field as the wrong type.
            case Mode::Assign: Clone(value, *static_cast<const T*>((*cslots_)[next_++])); break;
        }
        return *this;
    }

    // --- values -----------------------------------------------------------------
    template <class T>
    void Read(const Json& j, T& v, const std::string& path);
    template <class T>
    void Write(Json& j, const T& v);
    template <class T>
    void Clone(T& dst, const T& src);

    [[noreturn]] void Fail(const std::string& path, const std::string& expected) const;

private:
    explicit Fields(Mode m) : mode_(m) {}
    // Builds the dotted path for messages: "speed" at the top, "path.speed" inside a field called
    // path.
    std::string Sub(const char* name) const { return path_.empty() ? std::string(name) : path_ + "." + name; }

    Mode mode_;
    // Each factory sets just the pointers its mode needs and the rest stay null, so Read, Write
    // and Clone must run in their own mode.
    const Json* in_ = nullptr;
    Json* out_ = nullptr;
    ReadContext* rctx_ = nullptr;
    const WriteContext* wctx_ = nullptr;
    std::vector<const void*>* slots_ = nullptr;
    const std::vector<const void*>* cslots_ = nullptr;
    const CloneContext* cctx_ = nullptr;
    // Index of the next collected address; advanced once per field while assigning.
    size_t next_ = 0;
    std::string path_;
};

// --- type traits --------------------------------------------------------------
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// Satisfied by a class with a Reflect member that takes Fields; such values are handled as nested
// objects.
template <class T>
concept Reflectable = requires(T& t, Fields& f) { t.Reflect(f); };
// EnumNames has no general definition, so this holds just for enums with a specialisation, which
// must be visible before the enum is first read or written.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

namespace detail {
Object* FindComponentByName(GameObject* go, const std::string& typeName);
GameObject* AsGameObject(Object* o);
// The registered name of a class, for messages.
std::string TypeLabel(const std::type_info& type);
// Narrows a resolved object to the kind the field wants. For a component field a game object
// stands for one of its components: the one named after "#", or whatever GetComponent finds when
// no name is given.
template <class T>
T* PickTarget(Object* found, const std::string& typeName) {
    if (!found) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (GameObject* g = AsGameObject(found)) {
            // A component that has the right name but is not a T also gives null, which the caller
            // reports as an error.
            if (!typeName.empty()) return dynamic_cast<T*>(FindComponentByName(g, typeName));
            return g->template GetComponent<T>();
        }
    }
    return dynamic_cast<T*>(found);
}
}  // namespace detail

// The order of the branches matters: bool is also an integral type and a named enum is also an
// enum, so the narrower case has to be tested first.
template <class T>
void Fields::Read(const Json& j, T& v, const std::string& path) {
    if constexpr (std::is_same_v<T, Json>) {
        v = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        v = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // A number with a decimal point is refused even when it is whole, so 2.0 does not pass for
        // 2.
        if (!j.is_number_integer()) Fail(path, "expected an integer");
        // A value the field can't hold is an error, not a silent wrap-around.
        const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
        if (!fits) Fail(path, "expected an integer that fits the field");
        v = j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail(path, "expected a number");
        v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(path, "expected a string");
        v = j.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (j.is_number_integer()) {
            v = static_cast<T>(j.get<int>());
        } else if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The position in the list is the value: with names {"Loop", "PingPong"}, "PingPong"
            // gives 1. A named enum must therefore count up from 0 without gaps.
            int i = 0;
            for (const char* n : EnumNames<T>::names) {
                if (s == n) {
                    v = static_cast<T>(i);
                    return;
                }
                ++i;
            }
            std::string all;
            for (const char* n : EnumNames<T>::names) all += (all.empty() ? "" : ", ") + std::string(n);
            Fail(path, "expected one of " + all);
        } else {
            Fail(path, "expected an enum name or number");
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) Fail(path, "expected an integer enum value");
        v = static_cast<T>(j.get<int>());
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!j.is_array() || j.size() != 2) Fail(path, "expected [x, y]");
        Read(j[0], v.x, path + "[0]");
        Read(j[1], v.y, path + "[1]");
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!j.is_array() || j.size() != 3) Fail(path, "expected [x, y, z]");
        // Reading each element through Read gives errors an exact place, such as "position[1]".
        for (size_t i = 0; i < 3; ++i) Read(j[i], v[static_cast<int>(i)], path + "[" + std::to_string(i) + "]");
    } else if constexpr (std::is_same_v<T, Vector4>) {
        if (!j.is_array() || j.size() != 4) Fail(path, "expected [x, y, z, w]");
        for (size_t i = 0; i < 4; ++i) Read(j[i], v[static_cast<int>(i)], path + "[" + std::to_string(i) + "]");
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // The length decides the meaning: three numbers are Euler angles for hand-written files,
        // four are the raw components that Write produces.
        if (j.is_array() && j.size() == 3) {
            Vector3 e;
            Read(j, e, path);
            v = Quaternion::Euler(e);
        } else if (j.is_array() && j.size() == 4) {
            v = Quaternion{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        } else {
            Fail(path, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_string()) {
            if (!Color::FromHex(j.get<std::string>(), v)) Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            Read(j[0], v.r, path + "[0]");
            Read(j[1], v.g, path + "[1]");
            Read(j[2], v.b, path + "[2]");
            // With three numbers the colour is opaque, whatever alpha the field held before.
            v.a = 1.0f;
            if (j.size() == 4) Read(j[3], v.a, path + "[3]");
        } else {
            Fail(path, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
        }
    } else if constexpr (std::is_same_v<T, Rect>) {
        if (!j.is_array() || j.size() != 4) Fail(path, "expected [x, y, width, height]");
        Read(j[0], v.x, path + "[0]");
        Read(j[1], v.y, path + "[1]");
        Read(j[2], v.width, path + "[2]");
        Read(j[3], v.height, path + "[3]");
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(path, "expected an array");
        // Emptied before resizing, so the elements start from their defaults and a key missing in
        // one of them can't keep a value from the old list.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Read(j[i], v[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        if (!j.is_object()) Fail(path, "expected an object");
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A fresh value per entry, for the same reason: nothing carries over from the entry
            // before.
            typename T::mapped_type val{};
            Read(it.value(), val, path + "." + it.key());
            if constexpr (std::is_same_v<K, std::string>) {
                v.emplace(it.key(), std::move(val));
            } else {
                static_assert(std::is_integral_v<K>, "map keys are strings or integers");
                const std::string& key = it.key();
                long long k = 0;
                // The whole key must be a number that fits K: "12" passes, while "12a" stops
                // parsing before its end and is refused.
                const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
                if (ec != std::errc() || end != key.data() + key.size() || !std::in_range<K>(k))
                    Fail(path + "." + key, "expected an integer key");
                // If two spellings give the same number, such as "1" and "01", emplace keeps the
                // entry met first.
                v.emplace(static_cast<K>(k), std::move(val));
            }
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (j.is_null()) {
            v = nullptr;
        } else if (j.is_object() && j.contains("ref")) {
            if (!j["ref"].is_string()) Fail(path + ".ref", "expected a path string");
            const std::string ref = j["ref"].get<std::string>();
            // "Child#MapObject" splits into the path "Child" and the type "MapObject".
            // "#MapObject" leaves an empty path, which means the object being read. Without a "#"
            // the whole string is the path.
            const size_t hash = ref.find('#');
            const std::string typeName = hash == std::string::npos ? "" : ref.substr(hash + 1);
            Target* t = detail::PickTarget<Target>(rctx_->ResolveRef(ref.substr(0, hash)), typeName);
            // A reference that can't be resolved stops the load; null has to be written out as
            // null.
            if (!t) Fail(path, "reference \"" + ref + "\" does not name a " + detail::TypeLabel(typeid(Target)));
            v = t;
        } else if (j.is_object() && j.contains("asset")) {
            if (!j["asset"].is_string()) Fail(path + ".asset", "expected a resource path");
            const std::string asset = j["asset"].get<std::string>();
            Target* t = nullptr;
            // An error inside the asset is thrown again with the path of this field, and its own
            // message is kept in brackets, so both places can be found.
            try {
                if constexpr (std::is_base_of_v<Component, Target>) {
                    // A prefab named by one of its root's components.
                    if (GameObject* g = Resources::LoadChecked<GameObject>(asset)) t = g->template GetComponent<Target>();
                } else {
                    t = Resources::LoadChecked<Target>(asset);
                }
            } catch (const ContentError& e) {
                Fail(path, std::string("asset \"") + asset + "\" could not be loaded (" + e.what() + ")");
            }
            // Also reached when the prefab loads but has no component of the wanted kind.
            if (!t) Fail(path, "asset \"" + asset + "\" is missing or of another kind");
            v = t;
        } else {
            Fail(path, "expected null, {\"ref\": path} or {\"asset\": path}");
        }
    } else if constexpr (Reflectable<T>) {
        if (!j.is_object()) Fail(path, "expected an object");
        // The nested reader shares the context, so relative references still start at the same
        // object, and it continues the path for messages.
        Fields sub = Reader(j, *rctx_, path);
        v.Reflect(sub);
    } else {
        // The condition depends on T, so it fails just when an unsupported type really gets here,
        // not when the template is parsed.
        static_assert(sizeof(T) == 0, "this field type cannot be serialised");
    }
}

template <class T>
void Fields::Write(Json& j, const T& v) {
    if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (NamedEnum<T>) {
        const int i = static_cast<int>(v);
        constexpr int n = static_cast<int>(std::size(EnumNames<T>::names));
        // A value without a name is written as its number, which Read accepts too, so nothing is
        // lost.
        if (i >= 0 && i < n)
            j = EnumNames<T>::names[i];
        else
            j = i;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        j = Json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        j = Json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, Vector4>) {
        j = Json::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Four raw components rather than Euler angles, so reading them back needs no conversion.
        j = Json::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        j = Json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (std::is_same_v<T, Rect>) {
        j = Json::array({v.x, v.y, v.width, v.height});
    } else if constexpr (IsVector<T>::value) {
        j = Json::array();
        for (const auto& e : v) {
            // Starts as null and is filled by Write, so nested lists, references and objects take
            // their usual form.
            Json item;
            Write(item, e);
            j.push_back(std::move(item));
        }
    } else if constexpr (IsMap<T>::value) {
        j = Json::object();
        for (const auto& [k, val] : v) {
            std::string key;
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                key = k;
            else
                key = std::to_string(k);
            Write(j[key], val);
        }
    } else if constexpr (IsRef<T>::value) {
        j = wctx_->RefToJson(v.get());
    } else if constexpr (Reflectable<T>) {
        j = Json::object();
        Fields sub = Writer(j, *wctx_);
        // Reflect is not const because the same list also reads; in Write mode the calls just look
        // at the values.
        const_cast<T&>(v).Reflect(sub);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be serialised");
    }
}

// Copies one value from source to copy. Containers and nested objects are walked element by
// element, because a reference deep inside them must still be redirected to its copy.
template <class T>
void Fields::Clone(T& dst, const T& src) {
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        Object* o = src.get();
        // Points at the copy if the target was cloned too, else at the original. If the mapped
        // object is not a Target, the cast gives null.
        dst = o ? static_cast<Target*>(dynamic_cast<Target*>(cctx_->Remap(o))) : nullptr;
    } else if constexpr (IsVector<T>::value) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Clone(dst[i], src[i]);
    } else if constexpr (IsMap<T>::value) {
        dst.clear();
        // dst[k] creates the entry with a default value, which is then filled in place.
        for (const auto& [k, val] : src) Clone(dst[k], val);
    } else if constexpr (Reflectable<T>) {
        // The nested object gets its own address list and counter, so the outer pass stays at its
        // place. Both passes finish here, while src is unchanged.
        std::vector<const void*> slots;
        Fields c = Collector(slots);
        const_cast<T&>(src).Reflect(c);
        Fields a = Assigner(slots, *cctx_);
        dst.Reflect(a);
    } else {
        // Numbers, strings, enums, vectors such as Vector3 and raw JSON hold no object references,
        // so plain assignment is enough.
        dst = src;
    }
}

}  // namespace eng
