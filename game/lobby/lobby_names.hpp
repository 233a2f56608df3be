#pragma once
// Resource paths of the lobby's screens and the names its objects go by. A script or a test
// clicks a lobby button by the object path "LobbyUI/<group>/<button>" (see kPath* below).
namespace gameplay {

struct LobbyPaths {
    // Screens the lobby creates from templates at scene build. A module that builds one registers
    // its builder under the path (in game/setup); an unregistered one becomes a placeholder panel
    // (a title and a close button), or for the popups an object that closes itself at once.
    static constexpr const char* kStatsScreen = "Lobby/StatsScreen";
    static constexpr const char* kSkillScreen = "Lobby/SkillScreen";
    static constexpr const char* kShop = "Lobby/Shop";
    static constexpr const char* kPlayerInfoScreen = "Lobby/PlayerInfoScreen";
    static constexpr const char* kDailyRewardPopup = "Lobby/DailyRewardPopup";
    static constexpr const char* kLoginBonus = "Lobby/LoginBonus";
    static constexpr const char* kFreePlaySelection = "Lobby/FreePlayLeagueSelection";
    static constexpr const char* kLeagueRewardPopup = "UI/UI_LeagueRewardPopup";
    static constexpr const char* kGetCoinPopup = "Lobby/GetCoinPopup";
};

struct LobbyNames {
    // Scene objects.
    static constexpr const char* kController = "GameLobby";
    static constexpr const char* kCamera = "Main Camera";
    static constexpr const char* kStage = "LobbyStage";
    static constexpr const char* kFighter = "LobbyPlayer";
    static constexpr const char* kDummy = "PlayerDummy";
    static constexpr const char* kUI = "LobbyUI";

    // Object paths of the interface (from the scene root).
    static constexpr const char* kPathTopPanel = "LobbyUI/TopPanel";
    static constexpr const char* kPathAvatar = "LobbyUI/TopPanel/BtnAvatar";
    static constexpr const char* kPathCoinPanel = "LobbyUI/TopPanel/CoinPanel";
    static constexpr const char* kPathCoinPlus = "LobbyUI/TopPanel/CoinPanel/BtnPlus";
    static constexpr const char* kPathFreeCoins = "LobbyUI/TopPanel/CoinPanel/BtnFreeCoins";
    static constexpr const char* kPathLeague = "LobbyUI/TopPanel/LeagueDisplay";
    static constexpr const char* kPathTabs = "LobbyUI/Tabs";
    static constexpr const char* kPathStats = "LobbyUI/Tabs/BtnStats";
    static constexpr const char* kPathSkill = "LobbyUI/Tabs/BtnSkill";
    static constexpr const char* kPathShop = "LobbyUI/Tabs/BtnShop";
    static constexpr const char* kPathPlay = "LobbyUI/BtnPlay";
    static constexpr const char* kPathFreePlay = "LobbyUI/BtnFreePlay";
    static constexpr const char* kPathLoginBonus = "LobbyUI/BtnLoginBonus";
    static constexpr const char* kPathSettings = "LobbyUI/SettingScreenLobby/BtnSetting";
    static constexpr const char* kPathSkillButtons = "LobbyUI/SkillButtons";
    static constexpr const char* kPathGodMode = "LobbyUI/IconGodMode";
    static constexpr const char* kPathScreens = "LobbyUI/Screens";
    // A placeholder screen's close button: "LobbyUI/Screens/<screen>/BtnClose".
    static constexpr const char* kCloseButton = "BtnClose";
};

}  // namespace gameplay
