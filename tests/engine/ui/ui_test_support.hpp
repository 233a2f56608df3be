/*
 * Gives UI tests an engine they step by hand, with a renderer that stores what it receives instead
 * of drawing it. UITest installs that renderer and the input before a test starts; the test then
 * builds canvases and rectangles, feeds the pointer in screen pixels and looks at the widgets or
 * at the recorded textures and draw lists. Pointer helpers convert pixels to fractions of the
 * current screen size and run a frame, so their effects can be checked as soon as they return.
 */
#pragma once
// A headless UI fixture: the clean stepped engine with the pointer, a renderer that records what the UI
// hands it, a screen of a chosen size and helpers to build canvases and tap the pointer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/engine_test.hpp"

class RecordingRenderer final : public engine::Renderer {
public:
    struct Tex {
        int w, h;
        std::vector<std::uint8_t> rgba;
    };
    // Keeps a copy of the pixels, four bytes each, or an empty vector when rgba is null. The id is
    // raised before use, so the first texture is 1 and 0 is not handed out.
    engine::TextureId CreateTexture(int w, int h, const std::uint8_t* rgba, bool) override {
        Tex t{w, h, {}};
        if (rgba) t.rgba.assign(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        textures[++next] = std::move(t);
        return next;
    }
    // Only counts the calls for each id; the pixels stored in textures stay as they were at
    // creation.
    void UpdateTexture(engine::TextureId id, int, int, int, int, const std::uint8_t*) override { ++updates[id]; }
    void DestroyTexture(engine::TextureId id) override { textures.erase(id); }
    // Copies the list, so a test can read it after the frame. Lists pile up over the frames until
    // the test clears them.
    void SubmitUI(const engine::UIDrawList& list) override { submitted.push_back(list); }

    std::map<engine::TextureId, Tex> textures;
    std::map<engine::TextureId, int> updates;
    std::vector<engine::UIDrawList> submitted;
    engine::TextureId next = 0;
};

class UITest : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        engine::Renderer::Set(&renderer);
        AddInput();
    }

    // A screen-space canvas with the game's scaler (and a raycaster when asked).
    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        auto& go = engine::GameObject::Create(name);
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        go.AddComponent<engine::CanvasScaler>();
        if (raycaster) go.AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pos, engine::Vector2 size,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto& go = engine::GameObject::Create(name, &parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    // Screen pixels of a rectangle's corners: lower left and upper right.
    static std::pair<engine::Vector2, engine::Vector2> ScreenBox(const engine::RectTransform& rt) {
        // The corners start at the lower left and go round, so 0 and 2 are opposite. On a
        // world-space canvas they are world units and must be projected first.
        engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        return {engine::Vector2(c[0]), engine::Vector2(c[2])};
    }
    // Turns pixels into fractions of the screen, which is what Input takes: on a 1080 by 1920
    // screen (540, 960) becomes (0.5, 0.5).
    engine::Vector2 Viewport(engine::Vector2 px) const {
        return {px.x / static_cast<float>(engine::Screen::width()), px.y / static_cast<float>(engine::Screen::height())};
    }
    // The frame after feeding lets the UI handle the press before anything else is fed.
    void Press(engine::Vector2 px) {
        engine::Input::FeedPointer(true, Viewport(px));
        Frames(1);
    }
    void MoveTo(engine::Vector2 px) {
        engine::Input::FeedPointerMove(Viewport(px));
        Frames(1);
    }
    void Release(engine::Vector2 px) {
        engine::Input::FeedPointer(false, Viewport(px));
        Frames(1);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(engine::Vector2 px) {
        Press(px);
        Release(px);
    }

    RecordingRenderer renderer;
};
