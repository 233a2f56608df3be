#include <gtest/gtest.h>

#include "app/automation/script_player.hpp"
#include "app/options.hpp"

using app::ScriptPlayer;

TEST(ScriptPlayerTest, MalformedLinesAreRefusedWithLineAndReason) {
    struct Case {
        const char* text;
        const char* expect;  // part of the error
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
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    }
    std::string error;
    EXPECT_TRUE(ScriptPlayer::Parse("# a run\n{\"do\":\"wait\",\"seconds\":1}\n\n{\"do\":\"quit\"}\n", error)) << error;
}

TEST(OptionsTest, AbsurdValuesAreRefused) {
    auto parse = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        static std::string prog = "slingbrawl";
        argv.push_back(prog.data());
        for (auto& a : args) argv.push_back(a.data());
        return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_EQ(parse({"--quit-after", "-5"}).exitCode, 2);
    EXPECT_EQ(parse({"--quit-after", "nan"}).exitCode, 2);
    EXPECT_EQ(parse({"--screenshot", "x.png"}).exitCode, 2);
    EXPECT_EQ(parse({"--screenshot", "-1:x.png"}).exitCode, 2);
    EXPECT_EQ(parse({"--now", "tomorrow"}).exitCode, 2);
    EXPECT_EQ(parse({"--seed", "banana"}).exitCode, 2);
    EXPECT_EQ(parse({"--log-level", "loud"}).exitCode, 2);
    auto ok = parse({"--headless", "--fast", "--seed", "7", "--screenshot", "2.5:a.png", "--screenshot", "4:b.png"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(*ok.options->seed, 7u);
    ASSERT_EQ(ok.options->screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(ok.options->screenshots[0].at, 2.5);
}
