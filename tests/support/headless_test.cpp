/*
 * Builds the harness a test runs against from its HeadlessSetup. The constructor makes the
 * optional scratch folder first, because configFor reads its path to point the harness at it.
 * runEmptyScene then puts a scene on the director.
 */
#include "tests/support/headless_test.hpp"

#include <memory>
#include <stdexcept>

#include "tests/support/test_scratch.hpp"

namespace qm_test {

engine::headless::HarnessConfig quietConfig() {
    engine::headless::HarnessConfig c;
    c.inMemoryStore = true;
    return c;
}

HeadlessTest::HeadlessTest(HeadlessSetup setup)
    : assets_(setup.scratchAssets ? std::optional<ScratchDir>(scratchForTest("assets")) : std::nullopt),
      h(configFor(setup, assets_)) {}

engine::headless::HarnessConfig HeadlessTest::configFor(const HeadlessSetup& setup,
                                                        const std::optional<ScratchDir>& assets) {
    engine::headless::HarnessConfig c;
    c.size = setup.screen;
    c.inMemoryStore = setup.storeInMemory;
    if (assets) c.assetsDir = assets->str();
    return c;
}

const ScratchDir& HeadlessTest::assets() const {
    // Without this check a test that forgot the option would dereference an empty optional.
    if (!assets_) throw std::logic_error("this fixture has no scratch asset folder (HeadlessSetup::scratchAssets)");
    return *assets_;
}

engine::Scene& HeadlessTest::runEmptyScene() {
    auto scene = std::make_unique<engine::Scene>();
    EXPECT_TRUE(scene->init());
    // Taken before the move, which leaves scene null; the reference is good only while the
    // director keeps that scene.
    engine::Scene& s = *scene;
    director().runWithScene(std::move(scene));
    return s;
}

}  // namespace qm_test
