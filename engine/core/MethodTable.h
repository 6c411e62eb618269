/*
 * Lets content call C++ methods by name with loosely typed arguments. Add wraps a member function
 * pointer in an Invoker that checks the argument count, converts each argument with ArgCast and
 * then makes the call; Find hands that Invoker to the caller. Wrong arguments are logged and the
 * method is not run.
 */
#pragma once
#include <any>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace eng {

class Component;
using MethodArgs = std::vector<std::any>;

namespace detail {
// An argument as the method wants it; numbers convert between int, float and double.
template <class T>
bool ArgCast(const std::any& a, T& out) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
    // can be tried in turn, the exact one first.
    if (const T* p = std::any_cast<T>(&a)) {
        out = *p;
        return true;
    }
    if constexpr (std::is_arithmetic_v<T>) {
        // Conversion is a plain static_cast: a float 2.7 passed to an int parameter arrives as 2.
        if (auto* i = std::any_cast<int>(&a)) return out = static_cast<T>(*i), true;
        if (auto* f = std::any_cast<float>(&a)) return out = static_cast<T>(*f), true;
        if (auto* d = std::any_cast<double>(&a)) return out = static_cast<T>(*d), true;
        if (auto* l = std::any_cast<long long>(&a)) return out = static_cast<T>(*l), true;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::any_cast<const char*>(&a)) return out = *s, true;
    }
    return false;
}
}  // namespace detail

// Methods of a class callable by name, with their arguments in an array.
// A class fills its table in RegisterMethods:
//   void RegisterMethods(eng::MethodTable& t) override { Base::RegisterMethods(t); t.Add("OnClickPlay", &MainMenu::OnClickPlay); }
class MethodTable {
public:
    using Invoker = std::function<void(Component&, const MethodArgs&)>;

    void AddRaw(const std::string& name, Invoker fn) {
        for (auto& e : entries_)
            if (e.first == name) {
                e.second = std::move(fn);  // a derived class replaces its base's method
                return;
            }
        entries_.emplace_back(name, std::move(fn));
    }

    template <class C, class R, class... A>
    void Add(const std::string& name, R (C::*fn)(A...)) {
        AddRaw(name, [fn, name](Component& self, const MethodArgs& args) {
            // Surplus arguments are accepted and ignored; too few stop the call.
            if (args.size() < sizeof...(A)) {
                Debug::LogError("Method '" + name + "' takes " + std::to_string(sizeof...(A)) + " arguments");
                return;
            }
            // The cast is unchecked, so the Invoker must be run on an object of class C or one
            // derived from it.
            Call(static_cast<C&>(self), fn, args, name, std::index_sequence_for<A...>{});
        });
    }

    // The pointer leads into entries_, so adding another method may invalidate it.
    const Invoker* Find(const std::string& name) const {
        for (const auto& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : entries_) n.push_back(e.first);
        return n;
    }

private:
    template <class C, class R, class... A, size_t... I>
    static void Call(C& self, R (C::*fn)(A...), const MethodArgs& args, const std::string& name,
                     std::index_sequence<I...>) {
        // Converted values need storage of their own: a const std::string& parameter is held here
        // as a std::string. Parameter types must therefore be default constructible.
        std::tuple<std::decay_t<A>...> values;
        // The fold stops at the first argument that fails to convert.
        const bool ok = (detail::ArgCast(args[I], std::get<I>(values)) && ...);
        if (!ok) {
            Debug::LogError("Method '" + name + "' was called with arguments of the wrong kind");
            return;
        }
        (self.*fn)(std::get<I>(values)...);
    }

    std::vector<std::pair<std::string, Invoker>> entries_;
};

}  // namespace eng
