/*
 * Fades to a new scene now or after an art fetch; make runs inside the fetch callback, so no scene
 * is built early.
 */
#include "game/ui/scene_change.hpp"

#include "engine/scene/director.hpp"

namespace {
constexpr float FADE_SECONDS = 0.5f;
}  // namespace

void Fade_Change(std::unique_ptr<engine::Scene> next) {
    if (next) engine::Director::instance().replaceScene(std::move(next), FADE_SECONDS);
}

void Fade_Change_When_Ready(const std::vector<std::string>& art, Screen_Factory make) {
    engine::Director::instance().assetFetcher().fetch(art, [make] { Fade_Change(make()); });
}
