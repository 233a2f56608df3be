#pragma once
// A price label: the coin icon and the price, red while the balance cannot pay it. It follows the
// balance while it is switched on.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class Text;
}

namespace gameplay {

class UI_TextPrice : public engine::Component {
public:
    int _price = 0;
    bool _withCoinSymbol = true;
    engine::Color colorNormal{1, 1, 1, 1};
    engine::Color colorNotEnoghtCoin{1, 0, 0, 1};

    void SetPrice(int price);
    int price() const { return _price; }
    // Whether the balance covers the price (what the colour says).
    bool affordable() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    engine::Ref<engine::Text> _txt;
    engine::Event<int>::Token _coinToken = 0;
};

}  // namespace gameplay
