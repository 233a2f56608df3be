/*
 * Takes the player from the day's offer to the stamped calendar. Enabling closes the popup when no
 * reward is due; otherwise it draws the reward once plain and once multiplied. Both buttons end in
 * Claim, the video one only after a full viewing, and Claim pays through DailyRewardManager. A
 * skill result shows the list of cards first, and closing that list starts the calendar; other
 * results start it directly. _claimed and _adPending gate the buttons, and rewardDays keeps the
 * day being claimed while the manager moves on.
 */
#include "game/lobby/ui_loging_bonus.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using orvane::firebase::FirebaseEventManager;

namespace {
using engine::GameObject;
using engine::Transform;

constexpr const char* kCoinPile = "Daily/coin_pile";
constexpr const char* kSkillCard = "Daily/skill_card";
constexpr const char* kStamp = "Daily/stamp";
constexpr const char* kGift = "UI Icons/gift";
constexpr const char* kAdIcon = "UI Icons/ad";

// Used twice: before the stamp drops and before a full week's calendar slides away.
constexpr float kStampDelay = 0.5f;
constexpr float kStampHold = 0.25f;
constexpr float kShakeRadius = 8;
constexpr float kSlideX = 900;

// The calendar's tiles: days 1-4 on the top row, 5-7 below with day 7 twice as wide.
constexpr float kTileW = 200;
constexpr float kTileH = 270;
constexpr float kTileGap = 14;
// The pitch is 200 + 14 = 214. Days 1 to 4 are centred on 0, at x = -321, -107, 107 and 321, and
// days 5 and 6 reuse the first two columns. Day 7 is 414 wide and centred at 214, so it runs from
// 7 to 421: one gap after day 6, which ends at -7, and flush with day 4's right edge.
engine::Vector2 TileCentre(int day) {
    const float pitch = kTileW + kTileGap;
    if (day <= 4) return {(static_cast<float>(day) - 2.5f) * pitch, 150};
    if (day <= 6) return {(static_cast<float>(day - 4) - 2.5f) * pitch, -150};
    return {pitch, -150};
}

engine::RectTransform& Rect(const char* name, Transform& parent, engine::Vector2 size) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

engine::Text& Caption(const char* name, Transform& parent, std::string text, float size, const engine::Color& color,
                      engine::Vector2 at, engine::Vector2 rect) {
    auto& label = UIStyle::Label(name, parent, std::move(text), size, color, true, engine::TextAnchor::MiddleCenter, rect);
    label.rectTransform().SetAnchoredPosition(at);
    // Captions lie on buttons too, where they must not take the touch meant for the button.
    label.raycastTarget = false;
    return label;
}

void NoTouch(engine::UIImage& image) { image.raycastTarget = false; }
}  // namespace

// --- pictures -----------------------------------------------------------------------------------

GameObject& UI_LogingBonus::BuildRewardPicture(Transform& parent, int day, int mult, float size) {
    auto& rt = Rect("Reward", parent, {size, size});
    Transform& t = rt.transform();
    // The reward's contents choose the picture: no skills gives a coin pile, skills without coins
    // a card, and both together the wide gift layout.
    const DailyRewardManager::DayReward reward = DailyRewardManager::GetDayReward(day);
    // A fifth of the picture's size, but at least 28: the calendar's 150 gives 30 and the claim
    // page's 300 gives 60. The floor matters only below a size of 140.
    const float label = std::max(28.f, size * 0.2f);
    if (reward.skills.empty()) {
        auto& pile = UIStyle::Image("Icon", t, engine::Color::white, HudArt::Icon(kCoinPile), {size * 0.8f, size * 0.8f});
        pile.rectTransform().SetAnchoredPosition({0, size * 0.1f});
        NoTouch(pile);
        // Widened before multiplying, so the product is worked out in 64 bits.
        Caption("TxtAmount", t, engine::FormatThousands(static_cast<std::int64_t>(reward.coins) * mult), label,
                UIStyle::kGold, {0, -size * 0.38f}, {size * 1.2f, label * 1.3f});
    } else if (reward.coins == 0) {
        auto& card = UIStyle::Image("Card", t, engine::Color::white, HudArt::Icon(kSkillCard), {size * 0.86f, size * 0.86f});
        card.rectTransform().SetAnchoredPosition({0, size * 0.08f});
        NoTouch(card);
        // Only the first skill is pictured, and the caption below shows the multiplier as its
        // count.
        auto& icon = UIStyle::Image("Icon", t, engine::Color::white, HudArt::Icon(SkillInfo::IconPath(reward.skills[0])),
                                    {size * 0.5f, size * 0.5f});
        icon.rectTransform().SetAnchoredPosition({0, size * 0.1f});
        NoTouch(icon);
        Caption("TxtAmount", t, "x" + std::to_string(mult), label, UIStyle::kText, {0, -size * 0.38f},
                {size * 1.2f, label * 1.3f});
    } else {
        // The week's big day: a gift of coins and one card of each of its skills.
        auto& gift = UIStyle::Image("Icon", t, engine::Color::white, HudArt::Icon(kGift), {size * 0.62f, size * 0.62f});
        gift.rectTransform().SetAnchoredPosition({-size * 0.5f, size * 0.08f});
        NoTouch(gift);
        const float icon = size * 0.34f;
        for (std::size_t i = 0; i < reward.skills.size(); ++i) {
            auto& s = UIStyle::Image("Skill", t, engine::Color::white, HudArt::Icon(SkillInfo::IconPath(reward.skills[i])),
                                     {icon, icon});
            // At size 300 an icon is 102 wide; the first sits at x = 36 and the next at about 140,
            // which leaves a gap of 2.
            s.rectTransform().SetAnchoredPosition({size * 0.12f + static_cast<float>(i) * icon * 1.02f, size * 0.12f});
            NoTouch(s);
        }
        // The card count is skills times multiplier: two skills at x5 read "10 cards".
        Caption("TxtAmount", t,
                engine::FormatThousands(static_cast<std::int64_t>(reward.coins) * mult) + " + " +
                    std::to_string(reward.skills.size() * static_cast<std::size_t>(mult)) + " cards",
                label, UIStyle::kGold, {0, -size * 0.38f}, {size * 2.0f, label * 1.3f});
    }
    return rt.gameObject();
}

// --- the template -------------------------------------------------------------------------------

void UI_LogingBonus::Build(GameObject& root) {
    auto& rootRt = root.AddComponent<engine::RectTransform>();
    rootRt.Stretch();
    UIStyle::Backdrop(root.transform());
    auto& bonus = root.AddComponent<UI_LogingBonus>();
    // Shared by all the button callbacks below, which test it before each call in case the
    // component is gone.
    engine::Ref<UI_LogingBonus> self = &bonus;

    // The pages are siblings of this panel, not children, so the calendar routine has to move the
    // panel and the calendar card separately to shake them together.
    auto& bg = UIStyle::PanelImage("Bg", root.transform(), UIStyle::kPanel, {920, 1320});
    bonus._bg = &bg.gameObject();
    auto& title = Caption("Title", bg.transform(), "DAILY BONUS", UIStyle::kHeading, UIStyle::kGold, {0, 0}, {760, 90});
    UIStyle::Place(title.rectTransform(), {0.5f, 1}, {0, -70});

    // The claim page.
    auto& main = Rect("Main", root.transform(), {920, 1420});
    bonus._main = &main.gameObject();
    bonus._txtDay = &Caption("TxtDay", main.transform(), "DAY 1", UIStyle::kTitle, UIStyle::kText, {0, 470}, {760, 120});
    Caption("TxtHint", main.transform(), "Watch a video for five times the reward!", UIStyle::kSmall, UIStyle::kTextMuted,
            {0, 380}, {840, 60});
    auto card = [&](const char* name, float x, const engine::Color& rim, const char* mult) -> GameObject& {
        auto& frame = UIStyle::PanelImage(name, main.transform(), UIStyle::kPanelDark, {400, 560});
        frame.rectTransform().SetAnchoredPosition({x, 40});
        NoTouch(frame);
        auto& band = UIStyle::PanelImage("Band", frame.transform(), rim, {400, 90});
        UIStyle::Place(band.rectTransform(), {0.5f, 1}, {0, 0}, {0.5f, 1});
        NoTouch(band);
        Caption("TxtMult", band.transform(), mult, UIStyle::kHeading, UIStyle::kPanelDark, {0, 0}, {380, 80});
        // An empty holder that OnEnable fills with the day's picture. Its width is read back there
        // as the picture's size, so changing 300 here also scales the reward.
        auto& disp = Rect("Disp", frame.transform(), {300, 300});
        disp.SetAnchoredPosition({0, -30});
        return disp.gameObject();
    };
    bonus._normalDisp = &card("NormalCard", -215, UIStyle::kTextMuted, "x1");
    bonus._x5Disp = &card("X5Card", 215, UIStyle::kGold, "x5");
    auto& normal = UIStyle::Button("BtnNormal", main.transform(), "CLAIM", UIStyle::kGreen, {380, 160});
    normal.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-215, -340});
    normal.onClick.Add([self] {
        if (self) self->OnPressNormal();
    });
    auto& x5 = UIStyle::Button("BtnX5", main.transform(), "", UIStyle::kPurple, {380, 160});
    x5.GetComponent<engine::RectTransform>()->SetAnchoredPosition({215, -340});
    auto& adIcon = UIStyle::Image("Icon", x5.transform(), engine::Color::white, HudArt::Icon(kAdIcon), {96, 96});
    adIcon.rectTransform().SetAnchoredPosition({-105, 0});
    NoTouch(adIcon);
    Caption("Text", x5.transform(), "x5", UIStyle::kHeading, UIStyle::kText, {50, 0}, {200, 100});
    x5.onClick.Add([self] {
        if (self) self->OnPressX5();
    });
    auto& warning = Caption("TxtWarning", main.transform(), "", UIStyle::kSmall, UIStyle::kRed, {0, -520}, {840, 130});
    warning.SetWrap(true);
    bonus._txtWarning = &warning;

    // The calendar page.
    auto& summary = Rect("Summary", root.transform(), {920, 1420});
    bonus._summary = &summary.gameObject();
    auto& calendar = UIStyle::PanelImage("Calendar", summary.transform(), UIStyle::kPanelDark, {900, 640});
    calendar.rectTransform().SetAnchoredPosition({0, 90});
    NoTouch(calendar);
    // This card is what shakes and slides. The "next" text is a child of the page instead and
    // stays still.
    bonus._summary2 = &calendar.gameObject();
    // A child of the calendar, so the stamps travel with the card when it moves.
    auto& stamps = Rect("Stamps", calendar.transform(), {900, 640});
    for (int day = 1; day <= kDays; ++day) {
        const engine::Vector2 at = TileCentre(day);
        // Day 7 covers two tiles and the gap between them: 200 * 2 + 14 = 414.
        const float w = day == kDays ? kTileW * 2 + kTileGap : kTileW;
        auto& tile = UIStyle::PanelImage("Day" + std::to_string(day), calendar.transform(),
                                         day == kDays ? UIStyle::kPanelLight : UIStyle::kPanel, {w, kTileH});
        tile.rectTransform().SetAnchoredPosition(at);
        NoTouch(tile);
        Caption("TxtDay", tile.transform(), "DAY " + std::to_string(day), UIStyle::kSmall, UIStyle::kTextMuted,
                {0, kTileH * 0.5f - 32}, {w, 50});
        // The calendar shows the plain reward, even on a day that was claimed with the video.
        auto& pic = BuildRewardPicture(tile.transform(), day, 1, 150);
        pic.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -20});
    }
    // Over the tiles: stamps are drawn last.
    stamps.transform().SetAsLastSibling();
    // Calendar finds a stamp by its child index, day 3 being child 2. Keep them in day order and
    // put nothing else under Stamps.
    for (int day = 1; day <= kDays; ++day) {
        auto& stamp = UIStyle::Image("Stamp" + std::to_string(day), stamps.transform(), engine::Color::white,
                                     HudArt::Icon(kStamp), {170, 170});
        stamp.rectTransform().SetAnchoredPosition(TileCentre(day) + engine::Vector2{0, -12});
        NoTouch(stamp);
        stamp.gameObject().SetActive(false);
    }
    bonus._stamps = &stamps.gameObject();
    bonus._txtNext = &Caption("TxtNext", summary.transform(), "", UIStyle::kBody, UIStyle::kText, {0, -340}, {840, 130});
    bonus._txtNext->SetWrap(true);

    // The skill cards a skill day brought, before the calendar.
    auto& skills = UIStyle::PanelImage("SkillSummary", root.transform(), UIStyle::kPanel, {920, 1320});
    NoTouch(skills);
    Caption("Title", skills.transform(), "NEW SKILL CARDS!", UIStyle::kHeading, UIStyle::kGold, {0, 560}, {840, 100});
    auto& rows = Rect("Rows", skills.transform(), {860, 900});
    rows.SetAnchoredPosition({0, 40});
    bonus._summaryRows = &rows.gameObject();
    auto& ok = UIStyle::Button("BtnOk", skills.transform(), "OK", UIStyle::kGreen, {460, 160});
    ok.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -530});
    ok.onClick.Add([self] {
        if (self) self->OnSummaryClosed();
    });
    skills.gameObject().SetActive(false);
    bonus._skillUpSummaryScreen = &skills.gameObject();

    // Hidden by OnEnable and shown by Calendar, so this button is not offered while the reward is
    // still waiting.
    auto& close = UIStyle::Button("BtnClose", root.transform(), "CLOSE", UIStyle::kRed, {420, 150});
    close.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -530});
    close.onClick.Add([self] {
        if (self) self->OnClose();
    });
    bonus._btnClose = &close.gameObject();
}

// --- behaviour ----------------------------------------------------------------------------------

std::string UI_LogingBonus::StoredDataProblem() {
    // An empty string means that no claim is stored, which is no problem. The first problem found
    // is the one reported, so a bad claim time hides a bad day.
    const std::string stored = engine::Prefs::GetString(DailyRewardManager::key_lastGetCoinReward, "");
    if (!stored.empty()) {
        const auto last = engine::DateTime::Parse(stored);
        if (!last) return "Your last claim could not be read.";
        // Negative hours mean that the stored claim is later than the current time.
        if (engine::Clock::Now().TotalHoursSince(*last) < 0) return "Your last claim is dated in the future: check the clock.";
    }
    // A missing day reads as 1 and passes; 0 or 8 does not.
    const int day = engine::Prefs::GetInt(DailyRewardManager::key_rewardDays, 1);
    if (day < 1 || day > kDays) return "Your reward day could not be read: the week starts again.";
    return {};
}

void UI_LogingBonus::OnEnable() {
    // Closes before any field or widget is touched when no reward is due.
    if (!DailyRewardManager::LoginRewardsAvailabe()) {
        gameObject().SetActive(false);
        return;
    }
    _claimed = false;
    _adPending = false;
    const std::string problem = StoredDataProblem();
    // Read once per opening. After the payout the manager already answers with the next day, while
    // the calendar still has to stamp this one.
    rewardDays = DailyRewardManager::rewardDays();
    engine::Log::Info("rewards days {}", rewardDays);
    if (!problem.empty()) engine::Log::Warning("[login rewards] {} Today's reward is offered.", problem);
    if (_txtWarning) {
        // A problem only adds this notice; the claim buttons work as usual.
        _txtWarning->SetText(problem.empty() ? "" : problem + " Here is today's reward.");
        _txtWarning->gameObject().SetActive(!problem.empty());
    }
    if (_txtDay) _txtDay->SetText("DAY " + std::to_string(rewardDays));
    if (_main) _main->SetActive(true);
    if (_summary) _summary->SetActive(false);
    if (_btnClose) _btnClose->SetActive(false);
    if (_skillUpSummaryScreen) _skillUpSummaryScreen->SetActive(false);
    for (auto* slot : {_normalDisp.get(), _x5Disp.get()}) {
        if (!slot) continue;
        // The pictures of an earlier opening have to go, or the new ones would pile up on them.
        for (Transform* c : slot->transform().children()) engine::Destroy(&c->gameObject());
        const float size = slot->GetComponent<engine::RectTransform>()->sizeDelta().x;
        auto& pic = BuildRewardPicture(slot->transform(), rewardDays, slot == _x5Disp.get() ? kAdMultiplier : 1, size);
        pic.transform().SetLocalPosition({0, 0, 0});
    }
}

void UI_LogingBonus::OnDisable() {
    _adPending = false;
    // Closed while the calendar shook or slid: it opens in place next time.
    if (_calendar.IsRunning()) StopRoutine(_calendar);
    // Before the first calendar run no home has been recorded, and nothing has moved yet either.
    if (_homesKnown) {
        if (_summary2) _summary2->transform().SetLocalPosition(_cardHome);
        if (_bg) _bg->transform().SetLocalPosition(_bgHome);
    }
}

void UI_LogingBonus::OnPressNormal() {
    if (_claimed || _adPending) return;  // while the video is up, its answer decides
    Claim(1);
}

void UI_LogingBonus::OnPressX5() {
    if (_claimed || _adPending) return;
    _adPending = true;
    // The video's answer comes through a callback that may outlive the popup, so it holds a Ref
    // rather than `this`.
    engine::Ref<UI_LogingBonus> self = this;
    ProgressHooks::ShowRewardedAd([self](bool rewarded) {
        if (!self) return;
        // Cleared before Claim runs, because Claim may call OnClose, which does nothing while this
        // flag is set.
        self->_adPending = false;
        // A video closed early leaves _claimed false, so the player can still take the plain
        // reward or start another video.
        if (!rewarded) {
            engine::Log::Info("[login rewards] the video was closed early: nothing claimed");
            return;
        }
        // Stops a second payout if an answer arrives after the reward was taken.
        if (self->_claimed) return;
        FirebaseEventManager::ClaimDailyRewards();
        self->Claim(kAdMultiplier);
    });
}

void UI_LogingBonus::Claim(int mult) {
    // Set ahead of the check below, so that every way out of Claim leaves both buttons without
    // effect until the popup is enabled again.
    _claimed = true;
    // The daily coin popup shares the claim time: a claim made there since this one opened
    // takes this one's turn.
    if (!DailyRewardManager::IsRewardAlready(DailyRewardManager::key_lastGetCoinReward)) {
        engine::Log::Warning("[login rewards] already claimed today; nothing paid");
        OnClose();
        return;
    }
    // The payout has to come before the text below, which reads the day it leaves behind. The
    // returned word picks the next page: only "skill" leads to the card list.
    const std::string result = DailyRewardManager::GotDayRewards(mult);
    UI_NotifyDot::RefreshAll();
    if (_txtNext) {
        const int next = DailyRewardManager::rewardDays();
        // A next day of 1 means that the week has wrapped round; any other day, say 4, is named in
        // the text.
        _txtNext->SetText(next == 1 ? "A new week of rewards starts tomorrow!"
                                    : "Come back tomorrow for day " + std::to_string(next) + "!");
    }
    if (result == "skill" && _skillUpSummaryScreen) {
        ShowSkillSummary();
        return;
    }
    StartCalendar();
}

void UI_LogingBonus::ShowSkillSummary() {
    if (_main) _main->SetActive(false);
    if (_summaryRows) {
        for (Transform* c : _summaryRows->transform().children()) engine::Destroy(&c->gameObject());
        // Rows are 150 high and 170 apart, which leaves 20 between them: the centres run 380, 210,
        // 40 and so on downwards.
        float y = 380;
        // The list is read as the cards of the payout just made, so this page must be filled after
        // GotDayRewards.
        for (const SkillInfo::LastUpdatedInfo& got : SkillManager::last_GotSkill_list) {
            auto& row = UIStyle::PanelImage("Row", _summaryRows->transform(), UIStyle::kPanelDark, {840, 150});
            row.rectTransform().SetAnchoredPosition({0, y});
            NoTouch(row);
            auto& icon = UIStyle::Image("Icon", row.transform(), engine::Color::white,
                                        HudArt::Icon(SkillInfo::IconPath(got.id())), {120, 120});
            UIStyle::Place(icon.rectTransform(), {0, 0.5f}, {20, 0}, {0, 0.5f});
            NoTouch(icon);
            auto& name = UIStyle::Label("TxtName", row.transform(), got.name(), UIStyle::kBody, UIStyle::kText, true,
                                        engine::TextAnchor::MiddleLeft, {440, 70});
            UIStyle::Place(name.rectTransform(), {0, 0.5f}, {160, 0}, {0, 0.5f});
            name.raycastTarget = false;
            auto& count = UIStyle::Label("TxtCount", row.transform(), "+" + std::to_string(got.count), UIStyle::kHeading,
                                         UIStyle::kGold, true, engine::TextAnchor::MiddleRight, {200, 80});
            UIStyle::Place(count.rectTransform(), {1, 0.5f}, {-30, 0}, {1, 0.5f});
            count.raycastTarget = false;
            y -= 170;
        }
    }
    // Used without a test because Claim comes here only when the screen is set.
    _skillUpSummaryScreen->SetActive(true);
}

void UI_LogingBonus::OnSummaryClosed() {
    // A second press on OK finds the screen already off and cannot start the calendar again.
    if (!_skillUpSummaryScreen || !_skillUpSummaryScreen->activeSelf()) return;
    _skillUpSummaryScreen->SetActive(false);
    StartCalendar();
}

void UI_LogingBonus::StartCalendar() {
    // Two runs at once would both move the same card and stamp, so the old one is stopped first.
    if (_calendar.IsRunning()) StopRoutine(_calendar);
    _calendar = StartRoutine(Calendar());
}

engine::Routine UI_LogingBonus::Calendar() {
    if (_main) _main->SetActive(false);
    if (_summary) _summary->SetActive(true);
    if (_btnClose) _btnClose->SetActive(true);
    GameObject* stamps = _stamps.get();
    GameObject* card = _summary2.get();
    // The page and the close button are already on at this point, so a popup that lacks these
    // parts can still be closed.
    if (!stamps || !card) co_return;
    // Recorded once, before the first shake. Reading the positions again on a later run could take
    // a half-finished offset for the home, and OnDisable relies on these values too.
    if (!_homesKnown) {
        _cardHome = card->transform().localPosition();
        _bgHome = _bg ? _bg->transform().localPosition() : engine::Vector3(0);
        _homesKnown = true;
    }
    // Also keeps the child index d - 1 below from going negative, whatever day was read.
    const int d = std::clamp(rewardDays, 1, kDays);
    stamps->SetActive(true);
    int i = 1;
    for (Transform* s : stamps->transform().children()) {
        // On day 3 the stamps of days 1 and 2 show at once, and the third waits for its drop. The
        // scale is reset because an earlier run may have been stopped in the middle of a drop.
        s->gameObject().SetActive(i < d);
        s->SetLocalScale(engine::Vector3(1));
        ++i;
    }
    // Null when there are fewer stamps than d; the drop is then skipped and the shake still plays.
    Transform* stamp = stamps->transform().children().size() >= static_cast<std::size_t>(d)
                           ? stamps->transform().children()[static_cast<std::size_t>(d - 1)]
                           : nullptr;
    co_await engine::Wait(kStampDelay);

    if (stamp) {
        stamp->gameObject().SetActive(true);
        stamp->SetLocalScale(engine::Vector3(2));
        co_await engine::Wait(kStampHold);
        // Each frame closes the share k of the distance to full size. At 60 frames a second k is
        // about 0.83, so the scale goes 2, 1.17, 1.03, 1.005 and the loop ends. Capping k at 1
        // keeps a long frame from shrinking the stamp past its size.
        while (stamp->localScale().x > 1.02f) {
            const float k = std::min(50 * engine::Time::deltaTime(), 1.0f);
            stamp->SetLocalScale(stamp->localScale() + (engine::Vector3(1) - stamp->localScale()) * k);
            co_await engine::NextFrame();
        }
        stamp->SetLocalScale(engine::Vector3(1));
    }

    const engine::Vector3 home = _cardHome;
    Transform* bg = _bg ? &_bg->transform() : nullptr;
    const engine::Vector3 bgHome = _bgHome;
    // t grows by 5 a second, so the shake lasts about 0.22 seconds. Each offset is taken from the
    // home position and not from the last one, so the card cannot drift, and the same offset moves
    // card and panel as one.
    for (float t = 0; t < 1.1f; t += 5 * engine::Time::deltaTime()) {
        const engine::Vector2 o = engine::Random::insideUnitCircle() * kShakeRadius;
        card->transform().SetLocalPosition(home + engine::Vector3(o.x, o.y, 0));
        if (bg) bg->SetLocalPosition(bgHome + engine::Vector3(o.x, o.y, 0));
        co_await engine::NextFrame();
    }
    card->transform().SetLocalPosition(home);
    if (bg) bg->SetLocalPosition(bgHome);

    if (d == kDays) {
        // The week is full: a fresh calendar slides in for the next one.
        co_await engine::Wait(kStampDelay);
        // Hidden while the old card leaves, so the one that slides in is unstamped.
        stamps->SetActive(false);
        const engine::Vector3 away = home + engine::Vector3(-kSlideX, 0, 0);
        // Lasts about 0.16 seconds. The step is the share t of the distance left, so the card
        // starts slowly and speeds up. It need not arrive, as the next step places it on the other
        // side anyway.
        for (float t = 0; t < 0.8f; t += 5 * engine::Time::deltaTime()) {
            const engine::Vector3 p = card->transform().localPosition();
            card->transform().SetLocalPosition(p + (away - p) * std::min(t, 1.0f));
            co_await engine::NextFrame();
        }
        card->transform().SetLocalPosition(home + engine::Vector3(kSlideX, 0, 0));
        // The same motion towards home, run on to 1.1: once t reaches 1 the share is capped and
        // the card lands on its home without overshooting.
        for (float t = 0; t < 1.1f; t += 5 * engine::Time::deltaTime()) {
            const engine::Vector3 p = card->transform().localPosition();
            card->transform().SetLocalPosition(p + (home - p) * std::min(t, 1.0f));
            co_await engine::NextFrame();
        }
        // A long frame can carry t from below 1 to past 1.1, ending the loop short of home; this
        // closes the rest.
        card->transform().SetLocalPosition(home);
    }
}

void UI_LogingBonus::OnClose() {
    if (_adPending) return;  // the video is up; its answer decides
    gameObject().SetActive(false);
}

}  // namespace gameplay
