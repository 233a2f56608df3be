#pragma once
// Blocks the game behind an overlay until the device is online, then runs the action that waited.
// It counts real time, so a paused game (time scale 0) does not stop it.
#include <functional>

#include "engine/core/game_object.hpp"

namespace orvane {

class UI_InternetChecker;

class InternetChecker : public engine::Component {
public:
    static constexpr const char* kObjectName = "internet_checker";
    static constexpr const char* kOverlayResource = "ui_internetChecker";
    static constexpr int kTries = 5;

    static inline InternetChecker* _instance = nullptr;

    std::function<void()> okCallback;
    engine::Ref<engine::GameObject> ui_InternetChecker;

    // Created on first use, surviving scene changes.
    static InternetChecker& instance();

    void Check(std::function<void()> callback);
    void StartChecking();
    void Retry() { StartChecking(); }

    static bool IsOnline();
    UI_InternetChecker* overlay() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Checking();
    engine::RoutineHandle _checking;
};

}  // namespace orvane
