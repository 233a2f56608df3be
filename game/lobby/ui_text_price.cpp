/*
 * Writes the price and colours it by whether the balance covers it, again at each enabling, price
 * change or coin update.
 */
#include "game/lobby/ui_text_price.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/progress/coin_manager.hpp"

namespace gameplay {

void UI_TextPrice::Start() { Refresh(); }

void UI_TextPrice::OnEnable() {
    // A nonzero token means the handler is already registered, so it is not added twice.
    if (!_coinToken) _coinToken = CoinManager::onCoinUpdated.Add([this](int) { Refresh(); });
    Refresh();
}

void UI_TextPrice::OnDisable() {
    if (_coinToken) CoinManager::onCoinUpdated.Remove(_coinToken);
    // Zero lets the next enabling subscribe again.
    _coinToken = 0;
}

void UI_TextPrice::SetPrice(int price) {
    _price = price;
    Refresh();
}

bool UI_TextPrice::affordable() const { return CoinManager::totalCoins() >= _price; }

void UI_TextPrice::Refresh() {
    if (!_txt) _txt = GetComponent<engine::Text>();
    if (!_txt) return;
    _txt->SetText((_withCoinSymbol ? std::string("<sprite index=0>") : std::string()) + std::to_string(_price));
    _txt->SetColor(affordable() ? colorNormal : colorNotEnoghtCoin);
}

}  // namespace gameplay
