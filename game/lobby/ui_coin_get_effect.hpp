#pragma once
// Coins flying into the coin counter whenever the balance grows: a burst of coin pictures around
// a point on screen that then fly home, with a drop sound, a pling per coin and a sparkle on the
// counter. The pictures are pooled, so a shower allocates only the first time. The coins fly in
// real time: the popup that paid them usually pauses the game, and they must not hang over it.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Canvas;
class GameObject;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_CoinGetEffect : public engine::Component {
public:
    static constexpr const char* kCanvasName = "get_coins_effect";

    engine::Ref<engine::UIImage> _imgCoin;     // the coin picture's template (kept hidden)
    engine::Ref<engine::GameObject> _wink;     // the sparkle: three children
    engine::AudioClipPtr _sfxCoinDrop;
    engine::AudioClipPtr _sfxCoinGet;
    float _sfxVol = 1;
    float _sfxChance = 0.7f;
    int coinsDivider = 25;
    int minCoins = 3;
    int maxCoins = 20;
    int sortOrder = 20;
    std::vector<engine::Ref<engine::GameObject>> _pool;
    engine::Vector3 spawnPositionFrom{0, 0, 0};  // in the overlay canvas (its centre is the screen's)
    float coinSpread = 100;
    float speed = 5;
    engine::Ref<engine::Canvas> _canvas;
    float wait1 = 0.1f;
    float wait2 = 0.15f;

    void CreateCoin(int total);
    // How many coins a change of `amount` flies.
    int CoinsFor(int amount) const;
    int flyingCoins() const { return _flying; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fly(engine::Ref<engine::GameObject> coin);
    engine::Routine Sparkle();
    engine::GameObject* TakeCoin();
    engine::Canvas& OverlayCanvas();
    engine::Event<int>::Token _token = 0;
    int _flying = 0;
};

}  // namespace gameplay
