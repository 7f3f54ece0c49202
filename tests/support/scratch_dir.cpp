/*
 * Owns a temporary folder through its path: construction creates it, a move hands the path over,
 * and destruction deletes the tree. An empty path_ means that nothing is owned, so a moved-from
 * object deletes nothing.
 */
#include "tests/support/scratch_dir.hpp"

#include <stdlib.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace qm_test {

namespace fs = std::filesystem;

namespace {

// A test's full name holds '/' (parameterised suites) and may be long; the
// folder name keeps what a file name may hold.
std::string cleanName(std::string_view name) {
    // With "qm-" and "-XXXXXX" added, the folder name stays within 106 bytes.
    constexpr std::size_t kLongest = 96;
    std::string out;
    for (char c : name.substr(0, kLongest)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        out += keep ? c : '_';
    }
    return out.empty() ? std::string("scratch") : out;
}

}  // namespace

ScratchDir::ScratchDir(std::string_view name, const fs::path& under) {
    const fs::path base = under.empty() ? fs::temp_directory_path() : under;
    fs::create_directories(base);
    const std::string pattern = (base / ("qm-" + cleanName(name) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the six X, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder " + pattern);
    path_ = buffer.data();
}

ScratchDir::~ScratchDir() { remove(); }

// The source is emptied explicitly; if it kept its path, both objects would delete the same
// folder.
ScratchDir::ScratchDir(ScratchDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ScratchDir& ScratchDir::operator=(ScratchDir&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void ScratchDir::remove() noexcept {
    if (path_.empty()) return;
    // Takes the error instead of an exception, which must not leave a noexcept function; a failed
    // removal is ignored.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace qm_test
