#pragma once
// Object: what GameObject and Component share. Each object owns a small liveness block that weak
// references (Ref<T>) watch, so a reference to a destroyed object reads as null.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come and go all battle long (effects, skills, their parts): their memory is
    // recycled through the engine's block pool instead of the heap. Main thread only, like every
    // object.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;
    static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
    static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept { ::operator delete(p, n, a); }

    // False once the object has been destroyed (the end of the frame after Destroy).
    bool alive() const { return _life->alive; }
    // True from the Destroy call on (the object still exists until the end of the frame).
    bool destroyRequested() const { return _destroyRequested; }
    std::uint64_t instanceId() const { return _id; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }
    bool _destroyRequested = false;

private:
    friend class Runtime;
    std::shared_ptr<detail::Liveness> _life;
    std::uint64_t _id;
};

// A weak handle to an engine object (or to an interface that an engine object implements). It
// reads as null once the object is destroyed; comparing with nullptr tells.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Bind(p); }
    Ref(T& p) { Bind(&p); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) {
        Bind(o.get());
    }

    T* get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() {
        _ptr = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Bind(T* p) {
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = p;
        } else {
            o = dynamic_cast<const Object*>(p);
        }
        if (!o) return;
        _ptr = p;
        _life = o->liveness();
    }
    T* _ptr = nullptr;
    std::shared_ptr<detail::Liveness> _life;
};

// True when p is null or points at a destroyed object.
inline bool IsNull(const Object* p) { return p == nullptr || !p->alive(); }

}  // namespace engine
