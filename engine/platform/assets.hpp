#pragma once
// Assets: the read-only asset folder and what can be learned from its files
// without a GPU: image sizes (PNG and JPEG headers) and text extents (the
// TrueType font, through FreeType).
//
// ```cpp
//   engine::StderrLog log;
//   engine::Assets assets("/path/to/build/assets", log);
//   assets.imageSize("Main_Play.png");      // {w, h}, or nullopt + one log line
//   assets.measureText("fonts/WendyOne-Regular.ttf", 28, "Done");
// ```
//
// A missing or unreadable file is logged once per name ("missing image: X",
// "missing font: X", ...) and never throws. An image whose header asks for
// more than 8192 pixels on a side is refused ("oversized image: X (WxH)").
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/base/geometry.hpp"

namespace engine {

class Log;

class Assets {
public:
    Assets(std::string root, Log& log);
    ~Assets();
    const std::string& root() const { return root_; }
    /// Full path of an asset name (no check).
    std::string path(const std::string& name) const;
    bool exists(const std::string& name) const;
    /// Pixel size from the file header; nullopt when missing, unreadable or
    /// larger than kMaxImageSide on a side (logged once, "oversized image").
    std::optional<Size> imageSize(const std::string& name) const;
    /// Widest and tallest image decoded: a header asking for more (a few
    /// kilobytes can claim gigabytes of pixels) is refused before decoding.
    static constexpr float kMaxImageSide = 8192;
    /// The header's size of the PNG or JPEG file at `path` (no cache, no log,
    /// any thread); nullopt when it has none.
    static std::optional<Size> headerSize(const std::string& path);
    static bool withinLimit(Size s) { return s.width <= kMaxImageSide && s.height <= kMaxImageSide; }
    /// Width and line height of `text` at `points`; {0,0} when the font is missing.
    Size measureText(const std::string& fontName, float points, const std::string& text) const;
    /// Logs "<what>: <name>" the first time a name is reported missing.
    void reportMissing(const std::string& what, const std::string& name) const;

private:
    std::string root_;
    Log& log_;
    mutable std::set<std::string> reported_;
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
