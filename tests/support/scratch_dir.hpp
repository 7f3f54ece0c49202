#pragma once
// A scratch folder for one test or benchmark: made fresh and empty, named
// after its user so a folder left by a crash says whose it was, and removed
// with everything in it when the object goes.
//
//   qm_test::ScratchDir dir("bench-store");       // /tmp/qm-bench-store-Xa81Qz
//   qm_test::writeFile(dir.file("store.sqlite"), bytes);
//   config.dataDir = dir.str();
//
// In a GoogleTest test, qm_test::scratchForTest() names it after the test.
// Two folders never share a name, also across processes (mkdtemp).
#include <filesystem>
#include <string>
#include <string_view>

namespace qm_test {

class ScratchDir {
public:
    /// Makes the folder under `under` (default: the system's temporary
    /// folder, created if missing). `name` is cleaned to letters, digits,
    /// '.', '-' and '_'. Throws std::system_error when it cannot be made.
    explicit ScratchDir(std::string_view name, const std::filesystem::path& under = {});
    ~ScratchDir();

    ScratchDir(ScratchDir&& other) noexcept;
    ScratchDir& operator=(ScratchDir&& other) noexcept;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    /// The path of `name` inside the folder (nothing is created).
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::filesystem::path operator/(const std::filesystem::path& rest) const { return path_ / rest; }

private:
    void remove() noexcept;
    std::filesystem::path path_;
};

}  // namespace qm_test
