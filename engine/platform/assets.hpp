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
// more than 8192 pixels on a side or more than 4096x4096 pixels in all is
// refused ("oversized image: X (WxH, ...)").
// Files are opened as settings are: only regular files (a FIFO is never
// waited on, a link to a device never read), at most kMaxFileBytes, and
// only names inside the asset folder (no absolute path, no ".." part: a
// name read from a file cannot reach outside).
//
// Density: an image may also come at twice the pixels, under the same name
// in the "2x" folder of the assets (assets/Level_BG_1.jpg and
// assets/2x/Level_BG_1.jpg); fonts, sounds and particle files come once.
//
//   assets.setDensity(2);                   // once, before the first sprite
//   assets.imagePath("Level_BG_1.jpg");     // .../2x/Level_BG_1.jpg
//   assets.imageSize("Level_BG_1.jpg");     // still the 1x size: {1024, 768}
//
// imageSize() is always in design units (the 1x twin's pixels, else half
// the 2x file's), so positions, boxes and hit tests do not depend on the
// density; only the texture a renderer loads from imagePath() does. At
// density 2 an image without a 2x twin is drawn from its 1x file: the first
// such image is named in one warning, later ones in a debug line each.
//
// Images still on their way: a browser page downloads some pictures after
// the screen that builds their sprites (a hidden panel's). The page's start
// files hold a table of those images' sizes, which answers imageSize() while
// a file is not here; a file that is here is always read.
//
//   assets.expectImages("image-sizes.txt");  // lines "W H NAME", design units
//   assets.setImageWanted([](const std::string& n) { /* ask the host for n */ });
//   assets.imageSize("LC_NewBoardG.png");    // from the table until it arrives
//   assets.imageComing("LC_NewBoardG.png");  // true until then
//   assets.needImage("LC_NewBoardG.png");    // a renderer draws it now: asked once
#include <cstddef>
#include <functional>
#include <map>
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
    /// A regular file inside the folder under that name.
    bool exists(const std::string& name) const;
    /// Relative, without a ".." part: a name that stays inside the folder.
    static bool isInside(const std::string& name);
    /// Largest asset file read (an image, a font, a sound).
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    /// The whole file `name`, at most `maxBytes`; false with the reason
    /// (not a regular file, too large, outside the folder, the system's).
    bool readFile(const std::string& name, std::size_t maxBytes, std::string& out, std::string& why) const;
    /// The same for a full path (no name check; any thread).
    static bool readPath(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why);
    /// True when `name` could be read by readFile (checked, not read).
    bool usable(const std::string& name, std::size_t maxBytes, std::string& why) const;

    /// Folder of the double-density twins, relative to the root.
    static constexpr const char* kDoubleFolder = "2x";
    /// 1 or 2 (any other value counts as 1): the pixels per design unit of
    /// the textures loaded from here on. Set once at launch, before the
    /// first image is looked at (the size cache is emptied).
    void setDensity(int density);
    int density() const { return density_; }
    /// The file a renderer should load for an image at this density: the
    /// 2x twin when there is one, else the 1x file (no check beyond that).
    std::string imagePath(const std::string& name) const;
    /// The image is there at 1x or, at density 2, as its 2x twin.
    bool imageExists(const std::string& name) const;
    /// Size in design units (see Density above); nullopt when missing,
    /// unreadable or larger than kMaxImageSide on a side (logged once).
    std::optional<Size> imageSize(const std::string& name) const;
    /// Widest and tallest image decoded: a header asking for more (a few
    /// kilobytes can claim gigabytes of pixels) is refused before decoding.
    static constexpr float kMaxImageSide = 8192;
    /// Most pixels of one picture (64 MiB decoded; the largest shipped has 3.1 million).
    static constexpr double kMaxImagePixels = 4096.0 * 4096.0;
    /// The header's size of the PNG or JPEG file at `path` (no cache, no log,
    /// any thread); nullopt when it has none.
    static std::optional<Size> headerSize(const std::string& path);
    static bool withinLimit(Size s) {
        return s.width <= kMaxImageSide && s.height <= kMaxImageSide &&
               static_cast<double>(s.width) * s.height <= kMaxImagePixels;
    }
    /// Reads the table of the sizes of images that come later (one line
    /// "W H NAME" each, in design units); false, logged, when it cannot be
    /// read. A malformed line is named by its number and skipped.
    bool expectImages(const std::string& tableName);
    /// Not here, but listed in the table: its file is on its way.
    bool imageComing(const std::string& name) const;
    /// Who brings an image that is coming when it is needed now.
    void setImageWanted(std::function<void(const std::string&)> wanted) { wanted_ = std::move(wanted); }
    /// Something draws `name`, which is coming: the host hears it once per name.
    void needImage(const std::string& name) const;
    /// The file `fontName`'s texts are drawn from: its own, or, when it
    /// cannot be read (cut short, not a font), a system font (named once in
    /// an "unreadable font" line); empty when it is missing or nothing can
    /// stand in. Main thread.
    std::string fontFile(const std::string& fontName) const;
    /// The first common system font present, else "".
    static std::string fallbackFont();
    /// Width and line height of `text` at `points`; {0,0} when the font is missing.
    Size measureText(const std::string& fontName, float points, const std::string& text) const;
    /// Logs "<what>: <name>" the first time a name is reported missing.
    void reportMissing(const std::string& what, const std::string& name) const;

private:
    bool hasDouble(const std::string& name) const;
    std::string root_;
    Log& log_;
    int density_ = 1;
    mutable bool fallbackWarned_ = false;
    mutable std::set<std::string> fallbacks_;
    mutable std::set<std::string> reported_;
    std::map<std::string, Size> expected_;
    std::function<void(const std::string&)> wanted_;
    mutable std::set<std::string> asked_;
    struct Font;
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    /// The loaded face of `fontName` (or its stand-in), loaded on first use.
    const Font& font(const std::string& fontName) const;
};

}  // namespace engine
