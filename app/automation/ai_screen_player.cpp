#include "app/automation/ai_screen_player.hpp"

#include <array>

#include <fmt/format.h>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/trace.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/lobby/lobby_names.hpp"

namespace app {
namespace {

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

bool EndsWithPath(std::string_view path, std::string_view suffix) {
    if (path.size() < suffix.size() || path.substr(path.size() - suffix.size()) != suffix) return false;
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// The screens' buttons, by the end of their object path, in the order each policy prefers them.
constexpr std::array kAccepting{"RetryPopup/BtnRetry", "ProtectPanel/BtnProtect", "RewardPanel/BtnGetReward", "BtnTake"};
constexpr std::array kDeclining{"RetryPopup/BtnNoRetry", "ProtectPanel/BtnNoProtect", "RewardPanel/BtnNoThanks", "BtnNo"};
constexpr std::array kBoosts{"Screen/Panel/BtnGodMode", "Screen/Panel/BtnHeal", "Screen/Panel/BtnBombs"};
constexpr const char* kTutorialRetry = "TutorialPanel/BtnTutorialRetry";
constexpr const char* kClose = "BtnClose";
constexpr const char* kBack = "BtnBack";  // the stats and skill screens' way out
constexpr const char* kAdClose = "house_ad/close";
constexpr const char* kRankingLobby = "BtnLobby";
constexpr const char* kPlay = "BtnPlay";
constexpr int kGiveUpAfter = 3;   // taps on a button that stays put
constexpr int kMostActs = 20;     // presses on one lobby screen per visit

}  // namespace

std::optional<AiScreenPlayer::Policy> AiScreenPlayer::ParsePolicy(std::string_view name) {
    if (name == "decline") return Policy::Decline;
    if (name == "accept") return Policy::Accept;
    if (name == "spend") return Policy::Spend;
    return std::nullopt;
}

void AiScreenPlayer::Attach(engine::Application& app) {
    app.onFrameStart.Add([this] { Tick(); });
}

void AiScreenPlayer::Tick() {
    if (_pressed) {
        engine::Input::FeedPointer(false, engine::Input::pointerPosition());
        _pressed = false;
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (now < _nextLook) return;
    std::string label;
    engine::GameObject* target = Pick(label);
    if (!target) {
        _sighted.clear();
        return;
    }
    if (label != _sighted) {
        _sighted = label;
        _sightedAt = now;
        return;
    }
    if (now - _sightedAt < kGlance) return;
    Tap(*target, label);
}

void AiScreenPlayer::Tap(engine::GameObject& target, const std::string& label) {
    auto at = _locate ? _locate(target) : std::nullopt;
    if (!at) return;
    engine::Input::FeedPointer(true, *at);
    _pressed = true;
    ++_taps;
    _sameTaps = label == _lastTapped ? _sameTaps + 1 : 1;
    _lastTapped = label;
    _sighted.clear();
    _nextLook = engine::Time::unscaledTime() + kBetween;
    engine::Trace::Record("ai_tap", {{"path", label}});
    if (auto done = std::move(_onTap)) done();
    if (label.ends_with(kRankingLobby)) _spendDue = true;
    for (std::size_t i = 0; i < kBoosts.size(); ++i)
        if (label.ends_with(kBoosts[i])) _boost = static_cast<int>((i + 1) % kBoosts.size());
}

void AiScreenPlayer::Report(const std::string& line) {
    if (_reported.insert(line).second) engine::Log::Info("{}", line);
}

engine::GameObject* AiScreenPlayer::FindTappable(std::string_view suffix, std::string& label) const {
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
        if (!b->IsInteractable()) continue;
        std::string path = PathOf(b->gameObject());
        if (!EndsWithPath(path, suffix) || (path == _lastTapped && _sameTaps >= kGiveUpAfter)) continue;
        if (_locate && _locate(b->gameObject())) {
            label = std::move(path);
            return &b->gameObject();
        }
    }
    return nullptr;
}

bool AiScreenPlayer::AdMayClose(engine::GameObject& close) const {
    // A declining player skips at once; the others read the countdown and wait for it to allow it.
    if (_policy == Policy::Decline) return true;
    engine::Transform* countdown = close.transform().parent() ? close.transform().parent()->Find("countdown") : nullptr;
    auto* text = countdown ? countdown->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!text) return true;
    const std::string& t = text->text();
    return t.starts_with("Reward earned") || t.starts_with("You can close");
}

engine::GameObject* AiScreenPlayer::Pick(std::string& label) {
    _onTap = nullptr;
    auto find = [&](std::string_view suffix) { return FindTappable(suffix, label); };

    // A house ad lies over everything: nothing else is tapped until it is closed.
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (EndsWithPath(PathOf(b->gameObject()), kAdClose))
            return AdMayClose(b->gameObject()) ? find(kAdClose) : nullptr;
    if (auto* b = find(kTutorialRetry)) return b;
    if (_policy != Policy::Decline) {
        for (const char* suffix : kAccepting)
            if (auto* b = find(suffix)) return b;
        if (auto* b = find(kBoosts[static_cast<std::size_t>(_boost)])) return b;
        if (auto* offer = engine::GameObject::FindObjectOfType<gameplay::InGameRewards>())
            if (engine::Transform* gift = offer->transform().Find("Btn"))
                if (auto* b = find(PathOf(gift->gameObject()))) return b;
    }
    for (const char* suffix : kDeclining)
        if (auto* b = find(suffix)) return b;
    if (_policy == Policy::Spend && engine::GameObject::Find(gameplay::LobbyNames::kUI)) {
        if (auto* b = PickSpend(label)) return b;
        if (_spendDue) return nullptr;  // a lobby screen is open, or opening
    }
    if (auto* b = find(kClose)) return b;
    if (_policy == Policy::Spend)
        if (auto* b = find(kRankingLobby)) return b;
    return find(kPlay);
}

engine::GameObject* AiScreenPlayer::PickSpend(std::string& label) {
    static const std::vector<SpendStep> kSteps = {
        {"stats", gameplay::LobbyNames::kPathStats, {"BtnUpgrade"}},
        {"skill", gameplay::LobbyNames::kPathSkill, {"BtnSpinFree", "BtnSpin", "BtnEquip"}},
        {"shop", gameplay::LobbyNames::kPathShop, {"BtnSelect", "BtnEquip"}},
    };
    auto find = [&](std::string_view suffix) { return FindTappable(suffix, label); };
    while (_spendDue) {
        if (_spendStep >= kSteps.size()) {
            _spendDue = false;
            _spendStep = 0;
            return nullptr;
        }
        const SpendStep& step = kSteps[_spendStep];
        auto next = [this] {
            ++_spendStep;
            _spendPhase = SpendPhase::Idle;
            _spendActs = 0;
        };
        if (_spendPhase == SpendPhase::Idle) {
            // The lobby is ready for a visit once its Play button can be tapped (not while it
            // comes in or a popup is over it).
            if (!find(gameplay::LobbyNames::kPathPlay)) return nullptr;
            if (auto* tab = find(step.tab)) {
                _onTap = [this] { _spendPhase = SpendPhase::Opening; };
                return tab;
            }
            Report(fmt::format("[ai-player] spend: no {} tab in the lobby; skipped", step.what));
            next();
            continue;
        }
        if (_spendActs < kMostActs)
            for (const char* action : step.actions)
                if (auto* b = find(action)) {
                    _onTap = [this] {
                        _spendPhase = SpendPhase::Acting;
                        ++_spendActs;
                    };
                    return b;
                }
        engine::GameObject* close = find(kClose);
        if (!close) close = find(kBack);
        if (close) {
            _onTap = [this, next, what = step.what, opening = _spendPhase == SpendPhase::Opening] {
                if (opening) Report(fmt::format("[ai-player] spend: nothing to press on the {} screen; closed", what));
                next();
            };
            return close;
        }
        if (find(step.tab)) {
            if (_spendPhase == SpendPhase::Opening)
                Report(fmt::format("[ai-player] spend: the {} tab opens no screen yet; skipped", step.what));
            next();
            continue;
        }
        return nullptr;  // the screen is still coming in
    }
    return nullptr;
}

}  // namespace app
