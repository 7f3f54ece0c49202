/*
 * Default fetcher for files already on disk: call-backs run before fetch() and whenPresent()
 * return, and names are ignored.
 */
#include "engine/platform/asset_fetcher.hpp"

namespace engine {

void AssetFetcher::fetch(const std::vector<std::string>&, std::function<void()> ready) {
    if (ready) ready();
}

void AssetFetcher::prefetch(const std::vector<std::string>&) {}

void AssetFetcher::whenPresent(const std::vector<std::string>&, std::function<void()> ready) {
    if (ready) ready();
}

}  // namespace engine
