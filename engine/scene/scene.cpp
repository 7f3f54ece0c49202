#include "engine/scene/scene.hpp"

#include "engine/scene/director.hpp"

namespace engine {

Scene::Scene() {
    // A scene's own space is the screen: its origin is the bottom-left corner.
    setAnchorPoint({0, 0});
    setPosition(0, 0);
}

bool Scene::init() {
    Director* d = Director::current();
    if (!d) return false;
    setContentSize(d->visibleSize());
    return true;
}

}  // namespace engine
