#pragma once
// Event<Args...>: a multicast list of handlers. Handlers run synchronously in the order they were
// added. A handler added while the event is raised runs from the next raise on; a handler removed
// while it is raised (itself or another) is not called again, not even later in the same raise, so
// no handler ever runs after its owner took it away.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Add(Handler fn) {
        Entry e;
        e.token = ++_nextToken;
        e.fn = std::make_unique<Handler>(std::move(fn));
        _entries.push_back(std::move(e));
        return _entries.back().token;
    }

    // Adds obj->member; the pair is the handler's identity for Remove(obj, member).
    template <class C>
    Token Add(C* obj, void (C::*member)(Args...)) {
        Token t = Add([obj, member](Args... a) { (obj->*member)(a...); });
        Entry& e = _entries.back();
        e.obj = obj;
        e.key = KeyOf(member);
        return t;
    }

    bool Remove(Token token) {
        for (auto& e : _entries)
            if (!e.dead && e.token == token) return Kill(e);
        return false;
    }

    // Removes the most recently added live handler with this identity.
    template <class C>
    bool Remove(C* obj, void (C::*member)(Args...)) {
        auto key = KeyOf(member);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            if (!it->dead && it->obj == obj && it->key == key) return Kill(*it);
        return false;
    }

    // Removes every handler that belongs to obj.
    void RemoveAll(const void* obj) {
        for (auto& e : _entries)
            if (!e.dead && e.obj == obj) Kill(e);
    }

    void Clear() {
        for (auto& e : _entries) e.dead = true;
        Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        const std::size_t n = _entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (_entries[i].dead) continue;
            // The handler lives on its own, so adding handlers (which may move the list) while it
            // runs leaves it in place; removing it only marks it until the raise is over.
            Handler* fn = _entries[i].fn.get();
            (*fn)(args...);
        }
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : _entries) n += e.dead ? 0 : 1;
        return n;
    }
    bool empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Token token = 0;
        const void* obj = nullptr;
        Key key{};
        std::unique_ptr<Handler> fn;
        bool dead = false;
    };

    template <class M>
    static Key KeyOf(M member) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
        Key k{};
        std::memcpy(k.data(), &member, sizeof(M));
        return k;
    }

    bool Kill(Entry& e) {
        e.dead = true;
        Compact();
        return true;
    }
    void Compact() {
        if (_raising > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.dead; });
    }

    std::vector<Entry> _entries;
    Token _nextToken = 0;
    int _raising = 0;
};

}  // namespace engine
