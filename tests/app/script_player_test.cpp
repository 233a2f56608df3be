/*
 * Checks that bad input is refused before a run starts, and that a run ends when it is told to.
 * Parse turns a whole text into a script or into an error naming the line; an accepted script is
 * attached to an Application with its hooks and moves on as frames are stepped by hand. The script
 * and the quit timer both end a run through the application's quit request and exit code. The
 * tests that step frames share the static engine::Time, so each resets it before building its
 * application.
 */
#include <gtest/gtest.h>

#include "app/automation/script_player.hpp"
#include "app/options.hpp"
#include "app/quit_timer.hpp"
#include "engine/app/application.hpp"
#include "engine/core/time.hpp"

using app::ScriptPlayer;

TEST(ScriptPlayerTest, MalformedLinesAreRefusedWithLineAndReason) {
    struct Case {
        std::string text;
        std::string expect;  // part of the error
    } cases[] = {
        {"{\"do\":\"tap\",\"x\":0.5,\"y\":0.5}\nnot json", "script line 2: not a JSON object"},
        {"{\"x\":1}", "script line 1: needs \"do\""},
        {"{\"do\":\"fly\"}", "unknown action \"fly\""},
        {"{\"do\":\"tap\",\"x\":\"left\",\"y\":0}", "tap needs numbers"},
        {"{\"do\":\"tap\",\"x\":40,\"y\":0}", "viewport units"},
        {"{\"do\":\"drag\",\"from\":[0,0]}", "drag needs"},
        {"{\"do\":\"wait\",\"seconds\":-1}", "seconds"},
        {"{\"do\":\"wait_scene\",\"name\":\"GamePlay\",\"timeout\":0}", "timeout"},
        {"{\"do\":\"click\"}", "needs \"path\""},
        {"\n# comment\n{\"do\":\"quit\",\"at\":-3}", "script line 3: \"at\""},
        // Every member of every action is checked before the run, not when the line comes up.
        {"{\"do\":\"up\",\"x\":0.5}", "up needs numbers \"x\" and \"y\""},
        {"{\"do\":\"up\",\"x\":\"left\",\"y\":0}", "up needs numbers"},
        {"{\"do\":\"tap\",\"x\":0.5,\"y\":0.5,\"z\":1}", "tap takes no member \"z\""},
        {"{\"do\":\"drag\",\"from\":[0,0],\"to\":[\"a\",1]}", "drag needs \"to\""},
        {"{\"do\":\"drag\",\"from\":[0,0],\"to\":[1,1],\"hold\":\"long\"}", "drag needs \"hold\""},
        {"{\"do\":\"click\",\"path\":7}", "click needs \"path\""},
        {"{\"do\":\"click\",\"path\":\"a\",\"name\":\"b\"}", "one of them"},
        {"{\"do\":\"debug\",\"action\":[1]}", "debug needs \"action\""},
        {"{\"do\":\"wait\",\"seconds\":1e400}", "wait needs \"seconds\""},
        {"{\"do\":\"wait_event\",\"name\":\"x\",\"timeout\":\"soon\"}", "timeout"},
        {"{\"do\":\"screenshot\",\"file\":\"\"}", "screenshot needs \"file\""},
        {"{\"do\":\"quit\",\"code\":99999999999}", "quit \"code\" is a whole number from 0 to 255"},
        {"{\"do\":\"quit\",\"code\":1.5}", "quit \"code\""},
        {"{\"do\":\"quit\",\"code\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper"},
        {"{\"do\":\"" + std::string(5000, 'f') + "\"}", "unknown action \"ffff"},
    };
    for (auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    }
    std::string error;
    EXPECT_TRUE(ScriptPlayer::Parse("# a run\n{\"do\":\"wait\",\"seconds\":1}\n\n{\"do\":\"quit\"}\n", error)) << error;
    // "up" may leave out both coordinates, though one alone is refused above; 255 is the highest
    // exit code allowed.
    EXPECT_TRUE(ScriptPlayer::Parse("{\"do\":\"up\"}\n{\"do\":\"quit\",\"code\":255,\"at\":2}", error)) << error;
}

TEST(ScriptPlayerTest, DebugActionsAreCheckedUpFrontAndWaitUntilTheGameIsReady) {
    std::string error;
    ScriptPlayer::DebugCheck check = [](const std::string& action, const nlohmann::json& value, std::string& why) {
        if (action != "coins") why = "unknown debug action";
        else if (!value.is_number_integer()) why = "\"value\" is a whole number";
        return why.empty();
    };
    EXPECT_FALSE(ScriptPlayer::Parse("{\"do\":\"wait\",\"seconds\":1}\n{\"do\":\"debug\",\"action\":\"fly\"}", error, check));
    EXPECT_NE(error.find("script line 2: debug unknown debug action"), std::string::npos) << error;
    EXPECT_FALSE(ScriptPlayer::Parse("{\"do\":\"debug\",\"action\":\"coins\",\"value\":\"many\"}", error, check));
    EXPECT_NE(error.find("whole number"), std::string::npos) << error;

    // Exit code 7 differs from the 0 of an ordinary end, so seeing it later proves that the
    // script's own quit line ran.
    auto script = ScriptPlayer::Parse("{\"do\":\"debug\",\"action\":\"coins\",\"value\":1000}\n{\"do\":\"quit\",\"code\":7}",
                                      error, check);
    ASSERT_TRUE(script) << error;
    engine::Time::Reset();
    engine::Application application({true, 1.0f / 60.0f, 60});
    bool ready = false;
    std::vector<int> ran;
    ScriptPlayer::Hooks hooks;
    // Captured by reference: setting ready further down is what lets the waiting line through.
    hooks.debugReady = [&] { return ready; };
    hooks.debug = [&](const std::string&, const nlohmann::json& value, std::string&) {
        ran.push_back(value.get<int>());
        return true;
    };
    script->Attach(application, hooks);
    for (int i = 0; i < 30; ++i) application.StepFrame(1.0f / 60.0f);
    EXPECT_TRUE(ran.empty());  // saved progress not loaded yet: the line waits, it is not dropped
    EXPECT_FALSE(application.quitRequested());
    ready = true;
    // A single frame runs both lines: once the debug action is done, the script goes straight on
    // to quit.
    application.StepFrame(1.0f / 60.0f);
    // Exactly one entry: the frames spent waiting did not queue up repeats.
    EXPECT_EQ(ran, std::vector<int>{1000});
    EXPECT_TRUE(application.quitRequested());
    EXPECT_EQ(application.exitCode(), 7);
    application.Shutdown();
}

TEST(QuitTimerTest, CountsRunningTimeSoAPausedGameStillQuits) {
    engine::Time::Reset();
    engine::Application application({true, 1.0f / 60.0f, 60});
    app::QuitTimer quit(application, 1.0);
    application.AddSystem(quit);
    engine::Time::SetTimeScale(0);  // a popup is open
    // 90 frames of 1/30 s are 3 s against a limit of 1 s; the bound makes a timer that never fires
    // fail the test instead of hanging it.
    for (int i = 0; i < 90 && !application.quitRequested(); ++i) application.StepFrame(1.0f / 30.0f);
    EXPECT_TRUE(application.quitRequested());
    EXPECT_EQ(application.exitCode(), 0);
    // The time scale is static too, and left at 0 it would outlive this test.
    engine::Time::SetTimeScale(1);
    // quit is declared after application and so destroyed before it; it has to be taken out first.
    application.RemoveSystem(quit);
    application.Shutdown();
}

TEST(OptionsTest, AbsurdValuesAreRefused) {
    // args is a copy, so data() yields writable characters that stay alive until ParseOptions
    // returns.
    auto parse = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        static std::string prog = "slingbrawl";
        argv.push_back(prog.data());
        for (auto& a : args) argv.push_back(a.data());
        return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_EQ(parse({"--quit-after", "-5"}).exitCode, 2);
    // "nan" reads as a number in the standard conversions, and comparisons with it are false, so a
    // plain "less than zero" check would let it through.
    EXPECT_EQ(parse({"--quit-after", "nan"}).exitCode, 2);
    EXPECT_EQ(parse({"--screenshot", "x.png"}).exitCode, 2);
    EXPECT_EQ(parse({"--screenshot", "-1:x.png"}).exitCode, 2);
    EXPECT_EQ(parse({"--now", "tomorrow"}).exitCode, 2);
    EXPECT_EQ(parse({"--seed", "banana"}).exitCode, 2);
    EXPECT_EQ(parse({"--log-level", "loud"}).exitCode, 2);
    EXPECT_EQ(parse({"--ai-response", "nan"}).exitCode, 2);
    EXPECT_EQ(parse({"--data-dir", ""}).exitCode, 2);
    EXPECT_EQ(parse({"--trace", ""}).exitCode, 2);
    EXPECT_EQ(parse({"--assets", ""}).exitCode, 2);
    // A device that never ends: reading it as a file up to its end would not finish.
    EXPECT_EQ(parse({"--remote-config", "/dev/zero"}).exitCode, 2);
    // A repeated --screenshot adds to the list instead of replacing; "2.5:a.png" gives the time
    // before the colon, 2.5.
    auto ok = parse({"--headless", "--fast", "--seed", "7", "--screenshot", "2.5:a.png", "--screenshot", "4:b.png"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(*ok.options->seed, 7u);
    ASSERT_EQ(ok.options->screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(ok.options->screenshots[0].at, 2.5);
}
