#pragma once
// The fixture base of the tests that drive a headless director: a harness
// on a virtual screen, made before the test body and gone after it. Tests
// drive it by whole frames (h.step, h.advance) and taps; nothing sleeps.
//
//   class MyTest : public qm_test::HeadlessTest {};
//   TEST_F(MyTest, X) { engine::Scene& s = runEmptyScene(); ...; h.step(); }
//
//   // Art written by the test itself into a folder of its own:
//   class MyArtTest : public qm_test::HeadlessTest {
//   protected:
//       MyArtTest() : HeadlessTest({.scratchAssets = true}) {}
//   };
//   TEST_F(MyArtTest, Y) { qm_test::writePng(assets().file("a.png"), 4, 4); ... }
#include <gtest/gtest.h>

#include <optional>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/scratch_dir.hpp"

namespace qm_test {

/// A harness config with the store in memory (no data folder is touched).
engine::headless::HarnessConfig quietConfig();

struct HeadlessSetup {
    engine::Size screen{1024, 768};
    /// The assets come from a fresh scratch folder named for the test,
    /// which the test fills; otherwise from the build's asset folder.
    bool scratchAssets = false;
    /// false: a store on disk, in the harness's own temporary data folder.
    bool storeInMemory = true;
};

class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(HeadlessSetup setup = {});

    engine::Director& director() { return h.director(); }
    /// The scratch asset folder; only with HeadlessSetup::scratchAssets.
    const ScratchDir& assets() const;
    /// Runs a new empty scene and hands it back: the tree a test builds on.
    engine::Scene& runEmptyScene();

private:
    static engine::headless::HarnessConfig configFor(const HeadlessSetup& setup,
                                                     const std::optional<ScratchDir>& assets);

    std::optional<ScratchDir> assets_;  // made before the harness that reads from it

protected:
    engine::headless::Harness h;
};

}  // namespace qm_test
