// The composition root's connections that no other test reaches through the game: the fighter's
// haptic pulses reach the device service and follow the player's vibration setting.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/prefs.hpp"
#include "game/fighter/vibration.hpp"
#include "game/flow/game_setting.hpp"
#include "game/ports/sound_port.hpp"
#include "game/setup/game_ports.hpp"
#include "platform/services.hpp"

namespace {

class GamePortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(nullptr);
        haptics = std::make_shared<platform::haptics::RecordedHaptics>();
        platform::ServiceSet set;
        set.haptics = haptics;
        platform::Services::Install(set);
        gameplay::InstallSoundPort();
    }
    void TearDown() override {
        gameplay::SoundPort::Reset();
        platform::Services::Reset();
        engine::Prefs::Use(nullptr);
    }
    std::shared_ptr<platform::haptics::RecordedHaptics> haptics;
};

TEST_F(GamePortsTest, ImpactsReachTheDeviceAsPulsesOfTheirStrengthWhileVibrationIsOn) {
    using gameplay::utils::Vibration;
    Vibration::LightImpact();
    Vibration::MediumImpact();
    Vibration::HeavyImpact();
    EXPECT_EQ(haptics->pulses(), 3);
    EXPECT_EQ(haptics->totalMilliseconds(), 10 + 20 + 40);

    gameplay::GameSetting::SetVibration(false);
    Vibration::HeavyImpact();
    EXPECT_EQ(haptics->pulses(), 3) << "switched off in the settings: no pulse";

    gameplay::GameSetting::SetVibration(true);
    platform::Services::Reset();
    Vibration::HeavyImpact();  // a device without haptics: nothing, no crash
    EXPECT_EQ(haptics->pulses(), 3);
}

}  // namespace
