#pragma once
// Asset files that may arrive after start-up. On a desktop every file of the
// asset folder is on disk from the start; a browser page starts from a small
// set and downloads the rest in packs (which file is in which pack is the
// build's business, not the engine's or the game's).
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   director.assetFetcher().fetch({"Level_BG_7.jpg", "Level7_obj_1.png"}, [] {
//       engine::Director::instance().replaceScene(std::make_unique<engine::Scene>());
//   });
//   director.assetFetcher().prefetch({"Level_BG_8.jpg"});   // nobody waits
//   director.assetFetcher().whenPresent({"BG_Sound.mp3"}, [] { /* play it */ });
// ```
//
// `ready` runs once every named file is present: at once, from inside
// fetch(), when nothing is missing; else on the main thread at the start of
// a later frame. A download that fails is the host's to report and retry (a
// page says so over the game and offers to try again); `ready` waits for it.
// whenPresent() is a prefetch with a `ready`: nobody waits (no download is
// shown over the game), and when its download fails `ready` never runs.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetFetcher {
public:
    virtual ~AssetFetcher() = default;
    /// Makes the named files present, then calls `ready`. Here: all already are.
    virtual void fetch(const std::vector<std::string>& names, std::function<void()> ready);
    /// Starts bringing the named files in the background. Here: nothing to do.
    virtual void prefetch(const std::vector<std::string>& names);
    /// Brings the named files in the background, then calls `ready`. Here: at once.
    virtual void whenPresent(const std::vector<std::string>& names, std::function<void()> ready);
};

}  // namespace engine
