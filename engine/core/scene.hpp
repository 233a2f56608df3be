#pragma once
// Scenes: registered by name with a build index and a builder that fills them. One scene is active
// at a time; objects marked DontDestroyOnLoad live in the persistent scene beside it. Loads are
// completed at the end of the frame: LoadScene at the end of this frame, LoadSceneAsync at the end
// of the next one (its operation says when it is done).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const { return _objects.size(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    friend void DontDestroyOnLoad(GameObject&);
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Event<> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // buildIndex -1 registers a scene that can be loaded by name only.
    static void Register(std::string name, int buildIndex, Builder builder);
    static bool IsRegistered(std::string_view name);

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    static Scene& persistentScene();
    static bool loading();  // a load is requested and not completed yet

    static inline Event<Scene&> sceneLoaded;

    // The frame loop completes loads here, at the very end of the frame.
    static void ProcessLoads();
    // Destroys every object in every scene and forgets the registrations (tests, shutdown).
    static void Reset();
};

}  // namespace engine
