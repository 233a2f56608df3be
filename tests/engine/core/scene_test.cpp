/*
 * Checks when a scene change takes effect and which objects live through it. The fixture registers
 * scene A, whose object carries a component that counts its destructions, and scene B. Each test
 * then asks for a load and steps frames until it happens. The numbers 0 and 1 given at
 * registration let a scene be loaded by index as well as by name.
 */
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine_test.hpp"

using namespace engine;

namespace {
class Marker : public Component {
public:
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        // The counter is static and outlives a test, so each test starts it again from zero.
        Marker::destroyed = 0;
        SceneManager::Register("A", 0, [](Scene&) { GameObject::Create("inA").AddComponent<Marker>(); });
        SceneManager::Register("B", 1, [](Scene&) { GameObject::Create("inB"); });
    }
};
}  // namespace

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndKeepsPersistentObjects) {
    SceneManager::LoadScene("A");
    Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "A");
    auto& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keep = &keeper;

    std::vector<std::string> loaded;
    SceneManager::sceneLoaded.Add([&](Scene& s) { loaded.push_back(s.name()); });
    auto op = SceneManager::LoadSceneAsync("B");
    EXPECT_FALSE(op->isDone) << "never synchronous";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    Frames(1);  // asked for between frames: completes at the end of the next one
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
    // Leaving A destroys inA, which carried the one Marker.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_TRUE(keep);
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
}

namespace {
class AsksForB : public Component {
public:
    std::shared_ptr<AsyncOperation> op;

protected:
    void Update() override {
        // Asks once: without the check, each later Update would start another load.
        if (!op) op = SceneManager::LoadSceneAsync("B");
    }
};
}  // namespace

TEST_F(SceneTest, AsyncLoadAskedDuringAFrameTakesOneMoreFrame) {
    auto& asker = GameObject::Create("asker");
    // The asker must outlive the change to B, because its op is read afterwards.
    DontDestroyOnLoad(asker);
    auto& c = asker.AddComponent<AsksForB>();
    // Update makes the request inside this frame, so the end of the same frame does not complete
    // it.
    Frames(1);
    ASSERT_TRUE(c.op);
    EXPECT_FALSE(c.op->isDone);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "B");
    Frames(1);
    EXPECT_TRUE(c.op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene(1);
    Frames(1);
    int errors = Log::Count(LogLevel::Error);
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync(7);
    // The refused load still returns an operation, already done, so code polling isDone does not
    // wait forever.
    EXPECT_TRUE(op->isDone);
    // One error comes from the unknown name and one from the unregistered index 7.
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST_F(SceneTest, ChildOfAPersistentObjectSurvivesWithIt) {
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root.transform());
    DontDestroyOnLoad(child);  // moves the whole root
    SceneManager::LoadScene("A");
    Frames(1);
    EXPECT_NE(GameObject::Find("root/child"), nullptr);
}
