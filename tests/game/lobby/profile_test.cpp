// The profile screen as a player meets it: opened from the lobby's avatar button, its name field
// typed into and its avatar boxes tapped by path.
#include "engine/io/prefs.hpp"
#include "game/debug/game_debug.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/utf8.hpp"
#include "game/fighter/player_control.hpp"
#include "game/lobby/player_name_filter.hpp"
#include "game/lobby/ui_avatar_selection_box.hpp"
#include "game/lobby/ui_player_info_screen.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/so_player_avatar.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::CoinManager;
using gameplay::LobbyNames;
using gameplay::PlayerInfo;
using gameplay::PlayerNameFilter;

// Drives the profile screen from the lobby's avatar button: the record is compared with stored
// values, a name passes through PlayerNameFilter on its way to PlayerInfo, and avatars are
// unlocked with coins or an ad. The name is committed when the screen closes, so the name tests
// edit the field, call CloseProfile and then read PlayerInfo. Listeners that collect into vectors
// show that a change is announced once. EnterLobby has to come before OpenProfile, and values the
// lobby should find at its start are set before that.
constexpr const char* kProfile = "LobbyUI/Screens/PlayerInfoScreen";
// Ends in a slash so that element names can be appended directly.
const std::string kPanel = std::string(kProfile) + "/Panel/";

// A missing label comes back as a message naming its path, so a failed comparison says which
// element was not found.
std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
}
// Gives null when the field is not there, so tests open the profile before using the result.
engine::InputField* NameField() {
    engine::GameObject* go = engine::GameObject::Find(kPanel + "InputName");
    return go ? go->GetComponent<engine::InputField>() : nullptr;
}
std::string AvatarPath(int id) { return kPanel + "AvatarGrid/avatar_" + std::to_string(id); }

class ProfileScreenTest : public LobbyTest {
protected:
    // The avatar boxes keep static state, which would otherwise carry over from one test to the
    // next.
    void SetUp() override {
        LobbyTest::SetUp();
        gameplay::UI_AvatarSelectionBox::ResetState();
    }
    // An ASSERT inside a helper ends the helper and not the calling test, so a failed opening is
    // reported here and the test still runs on.
    void OpenProfile() {
        ASSERT_TRUE(Click(LobbyNames::kPathAvatar));
        ASSERT_TRUE(Shown(kProfile));
    }
    void CloseProfile() { ASSERT_TRUE(Click(kPanel + "BtnClose")); }
    // Returns the first avatar in LoadAll order with this unlock condition. A negative price
    // matches any price, and null means none was found, which the callers assert against.
    static std::shared_ptr<gameplay::SO_PlayerAvatar> FirstAvatar(gameplay::SO_PlayerAvatar::UnlockConditions c, int price = -1) {
        for (auto& a : gameplay::SO_PlayerAvatar::LoadAll())
            if (a->unlockCondition == c && (price < 0 || a->prices == price)) return a;
        return nullptr;
    }
};

// The debug panel's corner lies over the avatar button: it counts presses there, it does not take them.
TEST_F(ProfileScreenTest, OneTapOnTheAvatarOpensTheProfileUnderTheDebugCorner) {
    EnterLobby();
    orvane::debug::GameDebug& debug = orvane::debug::GameDebug::Create();
    Frames(1);
    OpenProfile();
    EXPECT_FALSE(debug.isOpen());
    // The corner has counted the press even though the avatar button took it, and one press is not
    // enough to open the panel.
    EXPECT_EQ(debug.count, 1);
}

TEST_F(ProfileScreenTest, TheRecordAndLeagueShowAsStored) {
    PlayerInfo::SetWinCount(1);
    PlayerInfo::SetLoseCount(2);
    PlayerInfo::SetKillCount(7);
    // The fraction is cut off, not rounded: 123.9 has to show as 123.
    PlayerInfo::SetHighestDamageDealt(123.9f);
    PlayerInfo::SetHighestCombo(5);
    EnterLobby();
    OpenProfile();
    // One win in three battles: 1 / (1 + 2) gives 33.33%.
    EXPECT_EQ(TextAt(kPanel + "WinRate/Value"), "33.33%");
    EXPECT_EQ(TextAt(kPanel + "Wins/Value"), "1");
    EXPECT_EQ(TextAt(kPanel + "Losses/Value"), "2");
    EXPECT_EQ(TextAt(kPanel + "KnockOuts/Value"), "7");
    EXPECT_EQ(TextAt(kPanel + "BestDamage/Value"), "123");
    EXPECT_EQ(TextAt(kPanel + "BestCombo/Value"), "5");
    EXPECT_EQ(TextAt(kPanel + "League/TxtLeague"), gameplay::RankManager::GetLeagueName() + " League");
    EXPECT_EQ(TextAt(kPanel + "League/TxtRank"), gameplay::RankManager::GetYouRank());
    EXPECT_EQ(TextAt(kPanel + "League/TxtRankPoint"),
              "<sprite index=1>" + std::to_string(gameplay::RankManager::youRankPoints));
    // The fighter cannot be steered while the screen is up, and can again after.
    EXPECT_FALSE(lobby()->playerControl()->gameObject().activeSelf());
    CloseProfile();
    EXPECT_TRUE(lobby()->playerControl()->gameObject().activeSelf());
}

TEST_F(ProfileScreenTest, TheSameNameWritesNothingAndANewOneReachesEveryListenerOnce) {
    EnterLobby();
    std::vector<std::string> heard;
    PlayerInfo::event_OnNameChanged.Add([&](std::string n) { heard.push_back(std::move(n)); });
    OpenProfile();
    ASSERT_EQ(NameField()->text(), "YOU");
    CloseProfile();
    // Tests the key and not the name, because the default "YOU" would read the same whether or not
    // it had been written.
    EXPECT_FALSE(engine::Prefs::HasKey("player_name"));
    EXPECT_TRUE(heard.empty());

    // Typed as a player does: tap the field, clear it, type.
    OpenProfile();
    ASSERT_TRUE(Click(kPanel + "InputName"));
    // The keys and text below go to whichever field has focus, so without it they would not reach
    // this one.
    ASSERT_TRUE(NameField()->isFocused());
    // Three presses for the three letters of "YOU"; the caret has to stand at the end of the text
    // for them to clear it.
    for (int i = 0; i < 3; ++i) engine::InputField::FeedKeyToFocused(engine::InputField::Key::Backspace);
    // Spaces at both ends are dropped and the double space inside becomes one, which gives "Ana
    // Maria".
    engine::InputField::FeedTextToFocused("  Ana  Maria ");
    CloseProfile();
    EXPECT_EQ(PlayerInfo::playerName(), "Ana Maria");
    EXPECT_EQ(heard, std::vector<std::string>{"Ana Maria"});
    OpenProfile();
    EXPECT_EQ(NameField()->text(), "Ana Maria");
}

TEST_F(ProfileScreenTest, ANameWithAnyCharactersIsStoredCleanShortAndWithoutMarkup) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    const std::string longName(10000, 'x');
    // Angle brackets turn into similar-looking quotation marks, so a tag becomes plain text. A tab
    // or a line break becomes one space, and other control characters disappear, so the fourth
    // case gives "A B CD". Its literal is split before the D because a hex escape takes in all hex
    // digits that follow, and D is one.
    const Case cases[] = {
        {"Bo \"B\" 'Brawl'", "Bo \"B\" 'Brawl'"},
        {"<b>Red</b>", "\u2039b\u203ARed\u2039/b\u203A"},
        {"<sprite index=0>", "\u2039sprite index=0\u203A"},
        {"A\tB\r\nC\x01\x7f" "D", "A B CD"},
        {"Zo\u00eb \xF0\x9F\x98\x80", "Zo\u00eb \xF0\x9F\x98\x80"},  // accented letter and an emoji
        {"ab\u202Ecd\u200B", "abcd"},                               // bidi override and zero-width space
        {longName, std::string(PlayerNameFilter::kMaxLength, 'x')},
        {"\xff\xfe", ""},                                              // malformed bytes only
        {"   ", ""},
    };
    for (const Case& c : cases) {
        const std::string cleaned = PlayerNameFilter::Clean(c.typed);
        // The message is cut to 40 bytes so that a failure on the 10,000-letter name stays
        // readable.
        EXPECT_EQ(cleaned, c.stored) << c.typed.substr(0, 40);
        // The limit is in characters, not bytes: an emoji takes four bytes in UTF-8 but counts as
        // one.
        EXPECT_LE(engine::utf8::Length(cleaned), static_cast<std::size_t>(PlayerNameFilter::kMaxLength));
        // Shown in a rich-text label, every character of the name is literal text.
        EXPECT_EQ(engine::ParseRichText(cleaned, 40).PlainText(), cleaned) << c.typed.substr(0, 40);
    }

    EnterLobby();
    OpenProfile();
    NameField()->SetText("<b>" + longName);
    CloseProfile();
    // "<b>" becomes three characters that count towards the limit, which leaves room for
    // kMaxLength - 3 letters. The field is given the overlong text whole, and the cut shows in the
    // stored name.
    EXPECT_EQ(PlayerInfo::playerName(), "\u2039b\u203A" + std::string(PlayerNameFilter::kMaxLength - 3, 'x'));
    // Nothing left to show keeps the stored name.
    OpenProfile();
    NameField()->SetText("\x01\x02  ");
    CloseProfile();
    EXPECT_EQ(PlayerInfo::playerName(), "\u2039b\u203A" + std::string(PlayerNameFilter::kMaxLength - 3, 'x'));
}

TEST_F(ProfileScreenTest, ACoinAvatarStaysLockedWithoutTheCoinsAndIsChosenOnceBought) {
    auto avatar = FirstAvatar(gameplay::SO_PlayerAvatar::UnlockConditions::Coins, 2000);
    ASSERT_NE(avatar, nullptr);
    EnterLobby();
    // Spending the whole balance brings it to 0 whatever the player started with, so the coins
    // added next are the exact total.
    CoinManager::UseCoins(CoinManager::totalCoins(), false);
    CoinManager::GetCoins(1500);
    int notEnough = 0;
    CoinManager::onNotEnoughCoins.Add([&] { ++notEnough; });
    OpenProfile();
    const std::string box = AvatarPath(avatar->id);
    ASSERT_TRUE(Shown(box + "/BtnCoins"));
    EXPECT_FALSE(Shown(box + "/BtnSelect"));
    ASSERT_TRUE(Click(box + "/BtnCoins"));
    EXPECT_FALSE(avatar->IsUseable());
    // A refused purchase raises the event once and takes nothing, so the 1500 coins stay.
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(CoinManager::totalCoins(), 1500);

    // 1500 + 500 is exactly the price of 2000: having just enough must do, and nothing is left
    // over.
    CoinManager::GetCoins(500);
    ASSERT_TRUE(Click(box + "/BtnCoins"));
    EXPECT_TRUE(avatar->IsUseable());
    EXPECT_EQ(CoinManager::totalCoins(), 0);
    ASSERT_TRUE(Shown(box + "/BtnSelect"));
    std::vector<int> heard;
    // Added after the purchase, so the list holds what the tap on BtnSelect announces.
    PlayerInfo::event_OnAvatarChanged.Add([&](int id) { heard.push_back(id); });
    ASSERT_TRUE(Click(box + "/BtnSelect"));
    EXPECT_EQ(PlayerInfo::avatarID(), avatar->id);
    EXPECT_EQ(heard, std::vector<int>{avatar->id});
    EXPECT_TRUE(Shown(box + "/Selected"));
    // The mark has to move with the choice and not stay on 1001 as well.
    EXPECT_FALSE(Shown(AvatarPath(1001) + "/Selected"));
}

TEST_F(ProfileScreenTest, AnAdAvatarUnlocksOnlyForAWatchedAd) {
    auto avatar = FirstAvatar(gameplay::SO_PlayerAvatar::UnlockConditions::WatchAds);
    ASSERT_NE(avatar, nullptr);
    EnterLobby();
    mediation->rewardedReady = true;
    OpenProfile();
    const std::string box = AvatarPath(avatar->id);
    ASSERT_TRUE(Click(box + "/BtnAd"));
    // An ad closed early leaves the avatar locked and its ad button in place, which the second tap
    // relies on.
    FinishRewarded(false);
    EXPECT_FALSE(avatar->IsUseable());
    ASSERT_TRUE(Click(box + "/BtnAd"));
    FinishRewarded(true);
    EXPECT_TRUE(avatar->IsUseable());
    EXPECT_TRUE(Shown(box + "/BtnSelect"));
    EXPECT_FALSE(Shown(box + "/BtnAd"));
    // Two ads were opened but one was finished, so a single unlock is reported.
    EXPECT_EQ(analytics->Count("ad_reward_avatarunlock"), 1);
}

}  // namespace
}  // namespace lobby_test
