// Anchored layout on different phones, re-parenting, and the layout groups.
#include <cmath>
#include <cstring>

#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

namespace {
void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
}
}  // namespace

class AnchoredLayout : public UITest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Built on the reference screen, then shown on the phone under test: everything must follow its
// anchors with the scaler's factor (geometric mean of the two ratios).
TEST_P(AnchoredLayout, FollowsAnchorsAndScale) {
    auto [W, H] = GetParam();
    Canvas& canvas = MakeCanvas("Canvas");
    Transform& root = canvas.transform();
    auto& bar = MakeRect("TopBar", root, {0, 1}, {1, 1}, {0, 0}, {0, 200}, {0.5f, 1});
    auto& button = MakeRect("Button", root, {0, 0}, {0, 0}, {40, 60}, {300, 120}, {0, 0});
    auto& panel = MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400});
    auto& corner = MakeRect("Close", panel.transform(), {1, 1}, {1, 1}, {-10, -10}, {80, 80}, {1, 1});
    auto& body = MakeRect("Body", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    body.SetOffsetMin({50, 50});
    body.SetOffsetMax({-50, -300});

    Screen::SetSize(W, H);
    UISystem::ForceLayout();
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const float s = std::sqrt(w / 1080.0f * h / 1920.0f);
    EXPECT_NEAR(canvas.scaleFactor(), s, 1e-4f);
    ExpectNear(canvas.rootSize(), {w / s, h / s}, "canvas size in units");

    auto [barMin, barMax] = ScreenBox(bar);
    ExpectNear(barMin, {0, h - 200 * s}, "top bar lower left");
    ExpectNear(barMax, {w, h}, "top bar upper right");
    auto [bMin, bMax] = ScreenBox(button);
    ExpectNear(bMin, {40 * s, 60 * s}, "button lower left");
    ExpectNear(bMax, {340 * s, 180 * s}, "button upper right");
    auto [pMin, pMax] = ScreenBox(panel);
    ExpectNear((pMin + pMax) * 0.5f, {w / 2, h / 2 + 100 * s}, "panel centre");
    ExpectNear(pMax - pMin, {600 * s, 400 * s}, "panel size");
    auto [cMin, cMax] = ScreenBox(corner);
    ExpectNear(cMax, pMax - Vector2(10 * s), "close button in the panel's corner");
    ExpectNear(cMax - cMin, {80 * s, 80 * s}, "close button size");
    auto [yMin, yMax] = ScreenBox(body);
    ExpectNear(yMin, {50 * s, 50 * s}, "stretched body lower left");
    ExpectNear(yMax, {w - 50 * s, h - 300 * s}, "stretched body upper right");
    // The anchored values are what was set, whatever the screen.
    ExpectNear(button.anchoredPosition(), {40, 60}, "button anchored position");
    ExpectNear(body.offsetMin(), {50, 50}, "body offsetMin");
    ExpectNear(body.offsetMax(), {-50, -300}, "body offsetMax");
}

INSTANTIATE_TEST_SUITE_P(Phones, AnchoredLayout,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2340), std::make_pair(1080, 1920)));

// The scaler asked again and again, with the screen or one of its settings changed in between:
// each answer is the one for what holds now.
TEST(CanvasScalerFactor, FollowsEachChangeOfScreenAndSettings) {
    CanvasScaler scaler;  // 1080 x 1920, halfway between width and height
    struct Step {
        float w, h;
        float refX, refY, match;
        float want;
    };
    const Step steps[] = {
        {1080, 1920, 1080, 1920, 0.5f, 1},
        {540, 960, 1080, 1920, 0.5f, 0.5f},
        {540, 960, 1080, 1920, 0.5f, 0.5f},  // the same again
        {1080, 960, 1080, 1920, 0.5f, std::sqrt(0.5f)},
        {1080, 960, 1080, 1920, 0, 1},  // match the width
        {1080, 960, 1080, 1920, 1, 0.5f},  // match the height
        {1080, 960, 540, 1920, 1, 0.5f},
        {1080, 960, 540, 960, 1, 1},
    };
    for (const Step& st : steps) {
        scaler.referenceResolution = {st.refX, st.refY};
        scaler.matchWidthOrHeight = st.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(st.w, st.h), st.want, 1e-5f) << st.w << "x" << st.h << " ref " << st.refX << "x" << st.refY << " match " << st.match;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_EQ(scaler.ComputeScaleFactor(1080, 960), 2);
}

TEST_F(UITest, ReparentingKeepsAnchoredPositionAndLocalMovesFollow) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& left = MakeRect("Left", canvas.transform(), {0, 0}, {0, 1}, {100, 0}, {200, 0});
    auto& right = MakeRect("Right", canvas.transform(), {1, 0}, {1, 1}, {-150, 0}, {300, 0});
    auto& item = MakeRect("Item", left.transform(), {0, 1}, {0, 1}, {20, -30}, {50, 50}, {0, 1});

    // A template placed under a container keeps its local values, as SetParent(p, false) does.
    item.transform().SetParent(&right.transform(), false);
    UISystem::ForceLayout();
    ExpectNear(item.anchoredPosition(), {20, -30}, "kept after SetParent(p, false)");
    auto [rMin, rMax] = ScreenBox(right);
    auto [iMin, iMax] = ScreenBox(item);
    ExpectNear(Vector2(iMin.x, iMax.y), Vector2(rMin.x + 20, rMax.y - 30), "item at the new parent's top left");

    // Moving it with the world position kept changes the anchored position instead.
    Vector3 before = item.transform().position();
    item.transform().SetParent(&left.transform(), true);
    UISystem::ForceLayout();
    ExpectNear(Vector2(item.transform().position()), Vector2(before), "world position kept");

    // Writing the Transform's local position directly moves the anchored position with it.
    Vector3 lp = item.transform().localPosition();
    item.transform().SetLocalPosition(lp + Vector3(5, 7, 0));
    Vector2 ap = item.anchoredPosition();
    UISystem::ForceLayout();
    ExpectNear(item.anchoredPosition(), ap, "stable through layout");
    left.SetSizeDelta({260, 0});  // the parent grows; the child keeps its anchored position
    ExpectNear(item.anchoredPosition(), ap, "kept when the parent resizes");
}

TEST_F(UITest, VerticalLayoutPlacesChildrenInColumn) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& list = MakeRect("List", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 1000});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 30, 10};
    group.spacing = 20;
    group.childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(&MakeRect("Row", list.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100.0f + 50 * i}));
    auto& hidden = MakeRect("Hidden", list.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 999});
    hidden.gameObject().SetActive(false);
    auto& ignored = MakeRect("Ignored", list.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 7}, {10, 10});
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    UISystem::ForceLayout();

    // Local space of the list: top edge at y = 500, centre column at x = 0.
    float top = 500 - 30;
    for (int i = 0; i < 3; ++i) {
        Rect r = items[static_cast<std::size_t>(i)]->rect();
        Vector2 centre = Vector2(items[static_cast<std::size_t>(i)]->transform().localPosition()) + r.center();
        float hgt = 100.0f + 50 * static_cast<float>(i);
        ExpectNear(centre, {0, top - hgt / 2}, "row centre");
        top -= hgt + 20;
    }
    ExpectNear(ignored.anchoredPosition(), {7, 7}, "ignored child untouched");
    ExpectNear(group.PreferredSize(), {220, 30 + 10 + 100 + 150 + 200 + 2 * 20}, "preferred size");

    // Controlled and force-expanded heights share the free space equally.
    group.childControlHeight = true;
    group.childForceExpandHeight = true;
    UISystem::ForceLayout();
    float share = (1000 - 40 - 40) / 3.0f;
    for (auto* it : items) EXPECT_NEAR(it->rect().height, share, 0.01f);
}

TEST_F(UITest, GridWithFitterSizesScrollContent) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& content = MakeRect("Content", canvas.transform(), {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 120};
    grid.spacing = {10, 10};
    grid.padding = {20, 20, 5, 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    auto& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&MakeRect("Cell", content.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    UISystem::ForceLayout();

    EXPECT_NEAR(content.rect().height, 3 * 120 + 2 * 10 + 10, 0.01f);
    // Cell 4 sits in the second row, second column, measured from the content's top left.
    Rect cr = content.rect();
    Rect r4 = cells[4]->rect();
    Vector2 topLeft4 = Vector2(cells[4]->transform().localPosition()) + Vector2(r4.xMin(), r4.yMax());
    ExpectNear(topLeft4 - Vector2(cr.xMin(), cr.yMax()), {20 + 110, -(5 + 130)}, "cell 4 top left");
    EXPECT_EQ(cells[6]->rect().size(), Vector2(100, 120));
}

// The layout walks the tree again only when something it reads changed; otherwise only groups
// and fitters run. The same script of changes is played twice, once as it comes and once with a
// full walk forced every frame, and every rectangle's pose must come out the same to the bit.
class LayoutSkipping : public UITest {
protected:
    struct Tree {
        GameObject* canvas;
        RectTransform *panel, *row, *label, *badge, *box, *spare, *hidden, *hiddenChild;
        Text* text;
        HorizontalLayoutGroup* group;
        LayoutElement* element;
    };
    Tree Build() {
        Canvas& c = MakeCanvas("Canvas");
        Tree t{};
        t.canvas = &c.gameObject();
        t.panel = &MakeRect("Panel", c.transform(), {0, 0}, {1, 1}, {0, 0}, {-100, -200});
        t.row = &MakeRect("Row", t.panel->transform(), {0, 1}, {0, 1}, {20, -20}, {900, 120}, {0, 1});
        t.group = &t.row->gameObject().AddComponent<HorizontalLayoutGroup>();
        t.group->spacing = 8;
        t.group->childControlWidth = true;
        t.label = &MakeRect("Label", t.row->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 100});
        t.text = &t.label->gameObject().AddComponent<Text>();
        t.text->SetText("3");
        t.badge = &MakeRect("Badge", t.row->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 100});
        t.element = &t.badge->gameObject().AddComponent<LayoutElement>();
        t.element->preferredWidth = 120;
        t.box = &MakeRect("Box", t.panel->transform(), {1, 0}, {1, 0}, {-50, 50}, {200, 200}, {1, 0});
        t.spare = &MakeRect("Spare", c.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {300, 300});
        t.hidden = &MakeRect("Hidden", t.panel->transform(), {0, 0}, {1, 0}, {0, 40}, {0, 80}, {0.5f, 0});
        t.hiddenChild = &MakeRect("HiddenChild", t.hidden->transform(), {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {1, 1});
        t.hidden->gameObject().SetActive(false);
        return t;
    }
    // Each step changes one thing the layout reads; the first ones change nothing at all.
    static void Step(Tree& t, int i) {
        switch (i) {
            case 2: t.text->SetText("x 12"); break;  // the label's preferred width, under a group
            case 3: t.group->spacing = 30; break;  // a group setting nothing reports
            case 4: t.element->preferredWidth = 64; break;
            case 5: t.panel->SetSizeDelta({-300, -100}); break;  // a rectangle the others hang on
            case 6: t.box->transform().SetLocalPosition({-1, 2, 0}); break;  // a pose set directly...
            case 7: t.box->transform().SetParent(&t.spare->transform(), false); break;  // ...then a move
            case 8: t.spare->SetAnchors({0, 0}, {1, 0.5f}); break;
            case 9: t.panel->SetPivot({0, 0}); break;  // while Hidden is switched off...
            case 10: t.hidden->gameObject().SetActive(true); break;  // ...which then shows
            case 11: t.label->transform().SetAsLastSibling(); break;
            case 12: Screen::SetSize(540, 960); break;
            case 13: t.badge->gameObject().SetActive(false); break;
            case 14: t.group->SetEnabled(false); t.label->SetAnchoredPosition({5, 5}); break;
            default: break;
        }
    }
    static constexpr int kSteps = 16;
    // Every pose the layout writes, as raw bits.
    static std::vector<float> Poses(const Tree& t) {
        std::vector<float> out;
        for (const RectTransform* r : {t.panel, t.row, t.label, t.badge, t.box, t.spare, t.hidden, t.hiddenChild}) {
            const Vector3 p = r->transform().localPosition();
            const Matrix4& m = r->transform().localToWorldMatrix();
            out.insert(out.end(), {p.x, p.y, p.z, r->sizeDelta().x, r->sizeDelta().y, m[3][0], m[3][1], m[0][0]});
        }
        return out;
    }
    std::vector<std::vector<float>> Play(bool forceFull) {
        Screen::SetSize(1080, 1920);
        Tree t = Build();
        std::vector<std::vector<float>> poses;
        for (int i = 0; i < kSteps; ++i) {
            Step(t, i);
            if (forceFull) Transform::LayoutChanged();
            UISystem::ForceLayout();
            poses.push_back(Poses(t));
        }
        t.canvas->SetActive(false);
        return poses;
    }
};

TEST_F(LayoutSkipping, SameAsFullWalkEveryFrame) {
    const auto skipped = Play(false);
    const auto full = Play(true);
    ASSERT_EQ(skipped.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(skipped[i].size(), full[i].size());
        EXPECT_EQ(0, std::memcmp(skipped[i].data(), full[i].data(), full[i].size() * sizeof(float))) << "after step " << i;
    }
    // The script does move things: the label grew, the box went over, the screen shrank.
    EXPECT_NE(full[1], full[2]);
    EXPECT_NE(full[6], full[7]);
    EXPECT_NE(full[11], full[12]);
}

TEST_F(LayoutSkipping, UnchangedFrameDoesNotWalk) {
    Tree t = Build();
    UISystem::ForceLayout();
    UISystem::ForceLayout();  // the first walk's own placing settles
    const auto walks = UISystem::fullLayouts();
    Frames(3);
    EXPECT_EQ(UISystem::fullLayouts(), walks);
    // Moving a fighter (no rectangle) walks nothing either; a UI pose does.
    auto& fighter = GameObject::Create("Fighter");
    fighter.transform().SetLocalPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(UISystem::fullLayouts(), walks);
    t.spare->transform().SetLocalPosition({4, 5, 0});
    Frames(1);
    EXPECT_EQ(UISystem::fullLayouts(), walks + 1);
    // A group's placing runs on quiet frames: a changed label still resizes its row's cells.
    const float before = t.label->sizeDelta().x;
    t.text->SetText("a much longer label");
    Frames(1);
    EXPECT_GT(t.label->sizeDelta().x, before);
}
