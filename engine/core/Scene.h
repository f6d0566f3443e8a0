// Scenes: the active scene and the one that holds objects surviving scene loads; scenes are loaded by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    std::string name_;
};

// Builds a scene's objects into the active scene; returns false when it could not.
using SceneBuilder = std::function<bool()>;

class SceneManager {
public:
    // Replaces every object except those marked to survive, at the end of the current frame.
    // Returns false (and logs) when no scene of that name is registered.
    static bool LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    static std::vector<std::string> SceneNames();
};

}  // namespace engine
