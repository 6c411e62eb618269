/*
 * Drives reading, writing and cloning of objects from a single Reflect method per class, which
 * names its fields one after another to a Fields object. The mode of that object decides what each
 * call does: look the field up in JSON, store it there, note its address, or copy into it from an
 * address noted before. The templates choose a treatment by field type at compile time and recurse
 * into vectors, maps and nested records, while the work on JSON values is left to non-template
 * functions. Cloning takes two passes, Collect over the source and then Assign over the copy, and
 * both must visit the same fields in the same order.
 */
#pragma once
#include <cstddef>
#include <limits>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace eng {

// Every Reflect sees this header, so it names JSON and the math types without including them:
// the code that touches JSON lives in Fields.cpp.
using Json = nlohmann::json;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Rect;

// How references are resolved while reading a file.
struct ReadContext {
    // Goes into the ContentError that Fail throws, so the message can name the file.
    std::string file;
    GameObject* self = nullptr;  // the object that holds the fields being read
    // Roots of the prefabs the file is made of: a leading "/" starts at the nearest one.
    const std::unordered_set<const GameObject*>* prefabRoots = nullptr;
    // Resolves "Child/Grand" relative to self ("/" starts at the root); nullptr when not found.
    Object* ResolveRef(const std::string& ref) const;
};

// How references are written: assets by resource path; objects of a scene have no stable name in
// a saved record and write as null.
struct WriteContext {
    Json RefToJson(const Object* target) const;
};

// Maps originals to their copies while cloning a hierarchy.
struct CloneContext {
    // Has to hold the copies before fields are assigned; a reference to an object not entered yet
    // would stay on the original.
    std::unordered_map<const Object*, Object*> map;
    // An object that is not in the map is returned unchanged. When a door and its hinge are cloned
    // together, the copied door points at the copied hinge, but a reference to a lamp outside the
    // hierarchy still points at that same lamp.
    Object* Remap(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

// --- type traits --------------------------------------------------------------
class Fields;
template <class T>
struct IsRef : std::false_type {};
// Target gives the templates the referenced class, which they need for the casts from Object*.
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
// Matches std::map only; an unordered_map field runs into the static_assert at the end of Read or
// Write unless it meets another trait.
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// Accepts a type by the presence of a callable Reflect, so plain nested records need no common
// base class.
template <class T>
concept Reflectable = requires(T& t, Fields& f) { t.Reflect(f); };
// Leaf types Fields.cpp reads and writes itself.
template <class T>
concept FieldLeaf = std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                    std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                    std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
                    std::is_same_v<T, Rect>;

namespace detail {
Object* FindComponentByName(GameObject* go, const std::string& typeName);
GameObject* AsGameObject(Object* o);
// The registered name of a class, for messages.
std::string TypeLabel(const std::type_info& type);
// Turns the object a path led to into the type the field wants. For a component field, a game
// object is searched by typeName, or by T when the name is empty; a named component of another
// class fails the cast and gives null. For other types typeName plays no part and the cast alone
// decides.
template <class T>
T* PickTarget(Object* found, const std::string& typeName) {
    if (!found) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (GameObject* g = AsGameObject(found)) {
            if (!typeName.empty()) return dynamic_cast<T*>(FindComponentByName(g, typeName));
            return g->template GetComponent<T>();
        }
    }
    return dynamic_cast<T*>(found);
}
template <class T>
T* LoadTarget(const std::string& asset) {
    if constexpr (std::is_base_of_v<Component, T>) {
        // A prefab named by one of its root's components.
        GameObject* g = Resources::LoadChecked<GameObject>(asset);
        // Null when the prefab lacks such a component; ReadRef reports that as an asset of another
        // kind.
        return g ? g->template GetComponent<T>() : nullptr;
    } else {
        return Resources::LoadChecked<T>(asset);
    }
}
// What reading a Ref<T> needs to know of T, so the reading itself is not a template.
struct RefTarget {
    // A reference is enough here, as type_info objects live until the program ends.
    const std::type_info& type;
    Object* (*pick)(Object* found, const std::string& typeName);
    Object* (*load)(const std::string& asset);  // throws ContentError
};
// The lambdas capture nothing, so they convert to the plain function pointers that RefTarget
// holds.
template <class T>
RefTarget RefTargetOf() {
    return {
        typeid(T),
        [](Object* found, const std::string& typeName) -> Object* { return PickTarget<T>(found, typeName); },
        [](const std::string& asset) -> Object* { return LoadTarget<T>(asset); },
    };
}
}  // namespace detail

// The one list of serialised fields of a class:
//   void Reflect(eng::Fields& f) override { Base::Reflect(f); f("speed", speed); f("path", path); }
// The same list reads JSON, writes JSON and clones objects. The templates here only take a field
// apart into leaves, arrays, maps, references and nested records; Fields.cpp does the JSON.
class Fields {
public:
    // Collect and Assign are the two halves of a clone; the slots filled by the first are consumed
    // by the second.
    enum class Mode { Read, Write, Collect, Assign };

    // Keeps the addresses of j and ctx, so both must outlive the returned object. path is the
    // prefix for error messages and may be empty at the root.
    static Fields Reader(const Json& j, ReadContext& ctx, std::string path) {
        Fields f(Mode::Read);
        f.in_ = &j;
        f.rctx_ = &ctx;
        f.path_ = std::move(path);
        return f;
    }
    // Keeps the addresses of j and ctx as well. j may start as null, since storing the first
    // member turns it into an object.
    static Fields Writer(Json& j, const WriteContext& ctx) {
        Fields f(Mode::Write);
        f.out_ = &j;
        f.wctx_ = &ctx;
        return f;
    }
    static Fields Collector(std::vector<const void*>& slots) {
        Fields f(Mode::Collect);
        f.slots_ = &slots;
        return f;
    }
    // slots must come from a Collector run over an object with the same field list; nothing here
    // checks their number or types.
    static Fields Assigner(const std::vector<const void*>& slots, const CloneContext& ctx) {
        Fields f(Mode::Assign);
        f.cslots_ = &slots;
        f.cctx_ = &ctx;
        return f;
    }

    bool reading() const { return mode_ == Mode::Read; }
    bool writing() const { return mode_ == Mode::Write; }
    // True in both passes, so a Reflect that branches on it takes the same branch for the source
    // and the copy.
    bool cloning() const { return mode_ == Mode::Collect || mode_ == Mode::Assign; }
    bool has(const char* name) const;
    const std::string& path() const { return path_; }

    // Handles one field according to the mode and returns *this, so calls can be chained. T is
    // deduced from the member, and that type alone selects the conversion.
    template <class T>
    Fields& operator()(const char* name, T& value) {
        switch (mode_) {
            case Mode::Read:
                // A missing key leaves value untouched, so the member's initial value serves as
                // the default. A key holding null is not missing and goes through Read.
                if (const Json* j = Member(name)) Read(*j, value, Sub(name));
                break;
            case Mode::Write: Write(Member(*out_, name), value); break;
            case Mode::Collect: slots_->push_back(&value); break;
            // The slot has lost its type, and the cast gives it back on the strength of the order
            // alone. A Reflect that names fields depending on their values could pair a slot with
            // the wrong member.
            case Mode::Assign: Clone(value, *static_cast<const T*>((*cslots_)[next_++])); break;
        }
        return *this;
    }

    // Marked noreturn so that functions with a result can end in a call to it.
    [[noreturn]] void Fail(const std::string& path, const std::string& expected) const;

private:
    explicit Fields(Mode m) : mode_(m) {}
    // Joins names with dots, so field "speed" under "wheels[2]" is reported as "wheels[2].speed".
    std::string Sub(const char* name) const { return path_.empty() ? std::string(name) : path_ + "." + name; }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

    template <class T>
    void Read(const Json& j, T& v, const std::string& path);
    template <class T>
    void Write(Json& j, const T& v);
    template <class T>
    void Clone(T& dst, const T& src);

    // --- reading, in Fields.cpp ---------------------------------------------------
    const Json* Member(const char* name) const;  // the field in the object being read, if any
    size_t ArraySize(const Json& j, const std::string& path) const;
    static const Json& Element(const Json& j, size_t i);
    void RequireObject(const Json& j, const std::string& path) const;
    using MemberVisitor = void (*)(void* state, const std::string& key, const Json& value);
    // Takes a plain function and a state pointer, so the templates can walk an object without
    // seeing the JSON iterators.
    static void ForEachMember(const Json& j, MemberVisitor visit, void* state);
    long long IntegerKey(const std::string& key, const std::string& path, long long lo, unsigned long long hi) const;
    long long ReadSigned(const Json& j, const std::string& path, long long lo, long long hi) const;
    unsigned long long ReadUnsigned(const Json& j, const std::string& path, unsigned long long hi) const;
    int ReadEnum(const Json& j, const std::string& path, const char* const* names, size_t count) const;
    int ReadEnumNumber(const Json& j, const std::string& path) const;
    static void ReadAny(const Json& j, Json& v);
    void ReadLeaf(const Json& j, bool& v, const std::string& path) const;
    void ReadLeaf(const Json& j, float& v, const std::string& path) const;
    void ReadLeaf(const Json& j, double& v, const std::string& path) const;
    void ReadLeaf(const Json& j, std::string& v, const std::string& path) const;
    void ReadLeaf(const Json& j, Vector2& v, const std::string& path) const;
    void ReadLeaf(const Json& j, Vector3& v, const std::string& path) const;
    void ReadLeaf(const Json& j, Vector4& v, const std::string& path) const;
    void ReadLeaf(const Json& j, Quaternion& v, const std::string& path) const;
    void ReadLeaf(const Json& j, Color& v, const std::string& path) const;
    void ReadLeaf(const Json& j, Rect& v, const std::string& path) const;
    Object* ReadRef(const Json& j, const std::string& path, const detail::RefTarget& target) const;

    // --- writing, in Fields.cpp ---------------------------------------------------
    static Json& Member(Json& j, const std::string& key);
    static Json& Append(Json& j);
    static void MakeArray(Json& j);
    static void MakeObject(Json& j);
    static void WriteSigned(Json& j, long long v);
    static void WriteUnsigned(Json& j, unsigned long long v);
    static void WriteEnum(Json& j, int v, const char* const* names, size_t count);
    static void WriteAny(Json& j, const Json& v);
    static void WriteLeaf(Json& j, bool v);
    static void WriteLeaf(Json& j, float v);
    static void WriteLeaf(Json& j, double v);
    static void WriteLeaf(Json& j, const std::string& v);
    static void WriteLeaf(Json& j, const Vector2& v);
    static void WriteLeaf(Json& j, const Vector3& v);
    static void WriteLeaf(Json& j, const Vector4& v);
    static void WriteLeaf(Json& j, const Quaternion& v);
    static void WriteLeaf(Json& j, const Color& v);
    static void WriteLeaf(Json& j, const Rect& v);
    void WriteRef(Json& j, const Object* target) const;

    // Decides which of the pointers below are set: in_ and rctx_ for Read, out_ and wctx_ for
    // Write, slots_ for Collect, cslots_ and cctx_ for Assign. The others stay null and must not
    // be followed.
    Mode mode_;
    const Json* in_ = nullptr;
    Json* out_ = nullptr;
    ReadContext* rctx_ = nullptr;
    const WriteContext* wctx_ = nullptr;
    std::vector<const void*>* slots_ = nullptr;
    const std::vector<const void*>* cslots_ = nullptr;
    const CloneContext* cctx_ = nullptr;
    // Index of the next slot to copy from; it moves on by one per field in Assign mode.
    size_t next_ = 0;
    std::string path_;
};

// The order of the branches matters: bool is an integral type and has to be caught as a leaf
// first, and a named enum has to be caught before the general enum case.
template <class T>
void Fields::Read(const Json& j, T& v, const std::string& path) {
    if constexpr (std::is_same_v<T, Json>) {
        ReadAny(j, v);
    } else if constexpr (FieldLeaf<T>) {
        ReadLeaf(j, v, path);
    } else if constexpr (std::is_integral_v<T>) {
        // A value the field can't hold is an error, not a silent wrap-around.
        if constexpr (std::is_signed_v<T>)
            v = static_cast<T>(ReadSigned(j, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else
            v = static_cast<T>(ReadUnsigned(j, path, std::numeric_limits<T>::max()));
    } else if constexpr (NamedEnum<T>) {
        v = static_cast<T>(ReadEnum(j, path, EnumNames<T>::names, std::size(EnumNames<T>::names)));
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(ReadEnumNumber(j, path));
    } else if constexpr (IsVector<T>::value) {
        const size_t n = ArraySize(j, path);
        // Clearing first makes the elements fresh, so a record that omits a field gets its default
        // and not the value of an old element.
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) Read(Element(j, i), v[i], Index(path, i));
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K>, "map keys are strings or integers");
        // Carries what the visitor needs, because a lambda with captures would not convert to
        // MemberVisitor.
        struct State {
            Fields* self;
            T* map;
            const std::string* path;
        } state{this, &v, &path};
        RequireObject(j, path);
        v.clear();
        ForEachMember(j, [](void* s, const std::string& key, const Json& value) {
            State& st = *static_cast<State*>(s);
            typename T::mapped_type val{};
            st.self->Read(value, val, *st.path + "." + key);
            if constexpr (std::is_same_v<K, std::string>) {
                st.map->emplace(key, std::move(val));
            } else {
                // Two keys can give the same number, as "01" and "1" do; emplace then keeps the
                // entry visited first.
                const long long k = st.self->IntegerKey(key, *st.path, std::numeric_limits<K>::min(), std::numeric_limits<K>::max());
                st.map->emplace(static_cast<K>(k), std::move(val));
            }
        }, &state);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        // The pointer was a Target* before pick or load returned it as Object*, so the static
        // downcast is valid.
        v = static_cast<Target*>(ReadRef(j, path, detail::RefTargetOf<Target>()));
    } else if constexpr (Reflectable<T>) {
        RequireObject(j, path);
        // The nested reader shares the context, so references inside the record still resolve from
        // the same self.
        Fields sub = Reader(j, *rctx_, path);
        v.Reflect(sub);
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated.
        static_assert(sizeof(T) == 0, "this field type cannot be serialised");
    }
}

template <class T>
void Fields::Write(Json& j, const T& v) {
    if constexpr (std::is_same_v<T, Json>) {
        WriteAny(j, v);
    } else if constexpr (FieldLeaf<T>) {
        WriteLeaf(j, v);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            WriteSigned(j, v);
        else
            WriteUnsigned(j, v);
    } else if constexpr (NamedEnum<T>) {
        WriteEnum(j, static_cast<int>(v), EnumNames<T>::names, std::size(EnumNames<T>::names));
    } else if constexpr (std::is_enum_v<T>) {
        WriteSigned(j, static_cast<int>(v));
    } else if constexpr (IsVector<T>::value) {
        // Made an array up front so that an empty vector is stored as [] and not null, which
        // ArraySize would reject.
        MakeArray(j);
        for (const auto& e : v) Write(Append(j), e);
    } else if constexpr (IsMap<T>::value) {
        MakeObject(j);
        for (const auto& [k, val] : v) {
            // JSON keys are strings, so an integer key such as -3 is stored as "-3" and parsed
            // again by IntegerKey.
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                Write(Member(j, k), val);
            else
                Write(Member(j, std::to_string(k)), val);
        }
    } else if constexpr (IsRef<T>::value) {
        WriteRef(j, v.get());
    } else if constexpr (Reflectable<T>) {
        MakeObject(j);
        Fields sub = Writer(j, *wctx_);
        // Reflect takes its object as non-const because reading assigns to it; in Write mode the
        // fields are only looked at.
        const_cast<T&>(v).Reflect(sub);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be serialised");
    }
}

// Copies by value except where a Ref may be inside: containers and records are taken apart so that
// each Ref found goes through Remap.
template <class T>
void Fields::Clone(T& dst, const T& src) {
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        Object* o = src.get();
        // The dynamic_cast gives a null reference if the mapped object is not a Target.
        dst = o ? static_cast<Target*>(dynamic_cast<Target*>(cctx_->Remap(o))) : nullptr;
    } else if constexpr (IsVector<T>::value) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Clone(dst[i], src[i]);
    } else if constexpr (IsMap<T>::value) {
        dst.clear();
        for (const auto& [k, val] : src) Clone(dst[k], val);
    } else if constexpr (Reflectable<T>) {
        // A nested record gets its own slot list and counts as a single slot in the outer one, so
        // the outer next_ stays in step.
        std::vector<const void*> slots;
        Fields c = Collector(slots);
        const_cast<T&>(src).Reflect(c);
        Fields a = Assigner(slots, *cctx_);
        dst.Reflect(a);
    } else {
        dst = src;
    }
}

}  // namespace eng
