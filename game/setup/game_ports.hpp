#pragma once
// The seams between the game's modules, filled here and nowhere else. Each port (game/ports/*,
// and the progress module's ProgressHooks) has one installer below; InstallGamePorts runs them all
// in the order listed. Tests that want the game's real connection for one port call its installer.
namespace gameplay {

// Automation: an AI plays the player's fighter (--ai-player, the simulator).
struct AIPlayerOptions {
    bool enabled = false;
    float responseTime = 0.2f;
};

// Skills: the skill component on fighters, the collection's template reader, skills into slots
// (battle and lobby), and the battle's targets for skills.
void InstallSkillPort();
// The battle: the AI controller of each opponent, and whether an AI plays the player's fighter.
void InstallBattlePort(AIPlayerOptions aiPlayer = {});
// Sound and haptics: the effect helpers' one-shots through the audio player; the fighter's
// haptic pulses through the vibration setting and the device.
void InstallSoundPort();
// Services for saved progress: rewarded ads, analytics events, reminders, remote values.
void InstallProgressServices();

void InstallGamePorts(AIPlayerOptions aiPlayer = {});

}  // namespace gameplay
