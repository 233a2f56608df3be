/*
 * Checks the parts of a frame that do not come from mesh batches: submitted UI lists, the sky,
 * stacked cameras and screenshots. UI lists wait in the renderer until RenderFrame() draws and
 * drops them. Results are read from the recording renderer and from the global log counters, which
 * a test resets before it counts messages.
 */
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screenshot.hpp"
#include "render_test_support.hpp"

using namespace engine;

namespace {
// Makes one command per texture, each covering its own 6 indices over 4 fresh vertices, so command
// i starts at index i * 6.
UIDrawList Quads(int sortingOrder, const std::vector<TextureId>& textures) {
    UIDrawList l;
    l.sortingOrder = sortingOrder;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        auto base = static_cast<std::uint32_t>(l.vertices.size());
        for (int k = 0; k < 4; ++k) l.vertices.push_back({float(k % 2), float(k / 2), 0, 0, 0xffffffffu});
        l.indices.insert(l.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        l.commands.push_back({textures[i], std::uint32_t(i * 6), 6, {}, false});
    }
    return l;
}
}  // namespace

using FrameOutput = RenderTest;

TEST_F(FrameOutput, UIListsDrawInSortingOrderAndNeighboursMerge) {
    RenderSystem rs;
    Renderer::Get().SubmitUI(Quads(5, {1}));
    Renderer::Get().SubmitUI(Quads(-2, {1, 1, 2, 1}));  // the first two continue each other: one draw
    rs.RenderFrame();
    ASSERT_EQ(null->lastUI().size(), 2u);
    EXPECT_EQ(null->lastUI()[0].sortingOrder, -2);
    EXPECT_EQ(null->lastUI()[1].sortingOrder, 5);
    // Textures 1, 1, 2, 1 give three draws, as the last 1 cannot join the first two across the 2.
    // The other list adds one.
    EXPECT_EQ(null->lastFrameStats().uiDrawCalls, 4);
    // Five commands of two triangles; merging changes the draws, not the triangles.
    EXPECT_EQ(null->lastFrameStats().triangles, 10);
    // Lists last one frame.
    rs.RenderFrame();
    EXPECT_TRUE(null->lastUI().empty());
    EXPECT_EQ(null->lastFrameStats().drawCalls, 0);
}

TEST_F(FrameOutput, ListsThatNoFrameDrawsDoNotPileUp) {
    Log::ResetCounts();
    UIDrawList one = Quads(0, {1});
    for (std::size_t i = 0; i < NullRenderer::kMaxUILists + 10; ++i) Renderer::Get().SubmitUI(one);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    RenderSystem rs;
    rs.RenderFrame();
    // Only ten of the kMaxUILists + 10 lists reach the frame, and the whole overflow logs a single
    // warning.
    EXPECT_EQ(null->lastUI().size(), 10u);
}

TEST_F(FrameOutput, SkyCostsOneDrawAndOverlaysKeepThePicture) {
    Camera& main = MakeCamera({0, 0, -10});
    Camera& fx = MakeCamera({500, 500, -10}, "Untagged");
    main.AddToStack(fx);
    RenderSystem rs;
    rs.RenderFrame();
    EXPECT_EQ(null->lastFrameStats().views, 2);
    EXPECT_EQ(null->lastFrameStats().drawCalls, 1);  // the sky of the base camera only
    // lastView() is the overlay's here, since it renders after its base. Clearing only depth keeps
    // the base picture.
    EXPECT_EQ(rs.lastView().clear, ClearMode::DepthOnly);
    RenderSettings::skybox()->SetFloat("_Exposure", 0.1f);
    // With the overlay off, the last view is the base camera's, whose sky can then be checked.
    fx.SetEnabled(false);
    rs.RenderFrame();
    EXPECT_EQ(null->lastFrameStats().views, 1);
    EXPECT_FLOAT_EQ(rs.lastView().sky.exposure, 0.1f);
}

TEST_F(FrameOutput, HeadlessScreenshotFailsLoudly) {
    Log::ResetCounts();
    auto path = std::filesystem::temp_directory_path() / "sb_render_headless.png";
    // A file left by an earlier run would defeat the check below.
    std::filesystem::remove(path);
    EXPECT_FALSE(SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(FrameOutput, ScreenshotArgumentsAreCheckedAndTakenOnTime) {
    ScreenshotSchedule s;
    // Rejected in turn: empty, no colon, no time, time not a number, negative time, no path.
    for (const char* bad : {"", "5", ":a.png", "x:a.png", "-1:a.png", "3:"}) EXPECT_FALSE(s.AddArgument(bad)) << bad;
    EXPECT_TRUE(s.AddArgument("0.5:later.png"));
    // Added second but due first, so the order of adding does not matter.
    EXPECT_TRUE(s.AddArgument("0:first.png"));
    EXPECT_EQ(s.pending(), 2u);
    app->AddSystem(s);
    Log::ResetCounts();
    Frames(1);  // game time 0: the first one is due (and fails: no pixels headless)
    EXPECT_EQ(s.pending(), 1u);
    Frames(40);
    EXPECT_EQ(s.pending(), 0u);
    // One error per shot: a failed shot is not tried again.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    // The schedule is a local, so the app must let go of it before the test returns.
    app->RemoveSystem(s);
}
