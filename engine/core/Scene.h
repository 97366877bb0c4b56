#pragma once
// A loaded scene: a name and its root objects.
#include <string>
#include <vector>

namespace strata {

class GameObject;

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string name;
    bool isLoaded = true;
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    std::vector<GameObject*> _roots;
};

}  // namespace strata
