#pragma once
// Floating damage numbers over every hit, drawn on a world-space canvas that follows the main
// camera. Numbers come from a pool and go back to it, so a long fight creates only a handful.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class UI_DamageNumber;

// Hands out objects made by a factory and takes them back; a double return is refused.
template <class T>
class ObjectPool {
public:
    std::function<T*()> create;
    std::function<void(T&)> onGet;
    std::function<void(T&)> onRelease;
    int maxSize = 10000;

    T* Get() {
        T* item = nullptr;
        while (!_free.empty() && !item) {
            item = _free.back().get();
            _free.pop_back();
        }
        if (!item && create) item = create();
        if (item && onGet) onGet(*item);
        if (item) ++_out;
        return item;
    }
    bool Release(T& item) {
        for (auto& f : _free)
            if (f.get() == &item) return false;
        if (_out > 0) --_out;
        if (onRelease) onRelease(item);
        if (static_cast<int>(_free.size()) < maxSize) _free.emplace_back(&item);
        return true;
    }
    void Reserve(std::size_t n) { _free.reserve(n); }
    int countInactive() const { return static_cast<int>(_free.size()); }
    int countActive() const { return _out; }

private:
    std::vector<engine::Ref<T>> _free;
    int _out = 0;
};

class UI_DamageNumberSpawner : public engine::Component {
public:
    std::string pf_uiDamagerNumber = "UI/UI_DamageNumber";
    ObjectPool<UI_DamageNumber> _dmgPools;

    void ShowDamageNumber(const engine::Vector3& position, float damage, bool critical);
    void OnDamageNumberKilled(UI_DamageNumber& number);
    // Where a number of `chars` characters at font size `size`, meant for `at`, goes so that it
    // covers none of the numbers still shown: straight up above the ones it would overlap.
    engine::Vector3 ClearOfShown(engine::Vector3 at, float size, std::size_t chars) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A digit's width against the font size, a little generous so neighbours keep a gap.
    static constexpr float kGlyphWidth = 0.65f;
    std::vector<engine::Ref<UI_DamageNumber>> _shown;
    engine::Event<engine::Vector3, float, bool>::Token _token = 0;
};

}  // namespace gameplay
