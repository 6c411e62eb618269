#pragma once
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

// Weak handle to an engine object. Reads as empty once the object is destroyed,
// so fields that can outlive their target never dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Set(static_cast<T*>(o.get()));
    }

    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return Object::IsAlive(slot_, serial_) ? ptr_ : nullptr;
    }
    // Reaching through a handle whose object was destroyed is a caller's bug: debug builds stop
    // there instead of at the null it reads as. Test with `if (ref)` or get() first.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() { ptr_ = nullptr; }
    // The pointer as stored, alive or not (for identity only, never dereference).
    T* raw() const { return ptr_; }

private:
    T* Live() const {
        T* p = get();
        assert((p || !ptr_) && "eng::Ref: dereferencing a destroyed object");
        return p;
    }
    void Set(T* p) {
        ptr_ = p;
        if (p) {
            const Object* o = p;
            slot_ = o->slot();
            serial_ = o->serial();
        }
    }
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

template <class T>
bool IsAlive(const T* obj) {
    return obj && Object::IsAlive(obj->slot(), obj->serial());
}

}  // namespace eng
