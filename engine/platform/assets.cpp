#include "engine/platform/assets.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/platform/log.hpp"

namespace engine {

namespace {

// Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
// would run into the sign bit.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
unsigned be16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }

/// An open asset file: read and skip without ever seeking past its end.
class FileReader {
public:
    explicit FileReader(int fd) : fd_(fd) {}
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool read(unsigned char* out, std::size_t n) {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::read(fd_, out + got, n - got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    int get() {
        unsigned char c;
        return read(&c, 1) ? c : EOF;
    }
    bool skip(std::size_t n) { return ::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0; }

private:
    int fd_;
};

/// PNG: signature, then the IHDR chunk with width and height (big-endian).
std::optional<Size> pngSize(FileReader& in) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char h[24];
    h[0] = 0x89;
    if (!in.read(h + 1, sizeof h - 1)) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    const std::uint32_t w = be32(h + 16), ht = be32(h + 20);
    if (w == 0 || ht == 0 || w > 0x7fffffff || ht > 0x7fffffff) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(ht)};
}

/// JPEG: walk the marker segments up to the first start-of-frame (SOFn).
std::optional<Size> jpegSize(FileReader& in) {
    if (in.get() != 0xD8) return std::nullopt;
    for (;;) {
        int c = in.get();
        if (c == EOF) return std::nullopt;
        if (c != 0xFF) return std::nullopt;  // segments must start with a marker
        do {
            c = in.get();
        } while (c == 0xFF);  // fill bytes
        if (c == EOF) return std::nullopt;
        const int marker = c;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before data
        unsigned char len[2];
        if (!in.read(len, 2)) return std::nullopt;
        const unsigned length = be16(len);
        if (length < 2) return std::nullopt;
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            unsigned char f[5];
            if (length < 7 || !in.read(f, 5)) return std::nullopt;
            const unsigned h = be16(f + 1), w = be16(f + 3);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{static_cast<float>(w), static_cast<float>(h)};
        }
        if (!in.skip(length - 2)) return std::nullopt;
    }
}

/// "64 MiB", "1 KiB": a size limit as the log lines say it.
std::string limitText(std::size_t bytes) {
    return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB"
                                           : std::to_string(bytes >> 10) + " KiB";
}

/// Opens a regular file for reading without ever waiting (a FIFO) or
/// following it into a device; -1 with the reason otherwise.
int openRegular(const std::string& path, std::size_t maxBytes, std::string& why, std::size_t* size = nullptr) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode)                          ? "a folder, not a file"
              : S_ISFIFO(st.st_mode)                       ? "a FIFO, not a file"
              : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device, not a file"
                                                           : "not a regular file";
        ::close(fd);
        return -1;
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        why = "larger than " + limitText(maxBytes);
        ::close(fd);
        return -1;
    }
    if (size) *size = static_cast<std::size_t>(st.st_size);
    // Reads block as usual from here on (a regular file never waits long).
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

/// Decodes UTF-8; a malformed byte comes out as U+FFFD so measuring never fails.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = c;
        // The lead byte gives the number of continuation bytes and the top bits of the code point.
        // Values from 0xF8 up fall into the next branch and are thrown out after the chain.
        if (c >= 0xF0 && c < 0xF8) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0x80) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (c >= 0xF8) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is malformed: a final E2 82 gives two U+FFFD,
        // one for each byte.
        bool ok = i + extra < s.size() || extra == 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skip only the lead byte, so that a good character after it survives: C3 41 gives
            // U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

struct Assets::Font {
    std::shared_ptr<const std::string> bytes;  // the file, read once: the face reads from it
    std::string file;                          // where it was read from (a stand-in's path)
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
};

struct Assets::Fonts {
    /// FreeType gives the line height; HarfBuzz the advances with the font's
    /// kerning (modern fonts keep it in GPOS, which FreeType alone ignores).
    FT_Library library = nullptr;
    std::map<std::string, Font> fonts;  // a null face marks a font that failed to load
    // An empty optional records an image that could not be sized, so its file is not read again.
    std::map<std::string, std::optional<Size>> images;

    Fonts() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Fonts() {
        for (auto& [name, f] : fonts) {
            if (f.shaper) hb_font_destroy(f.shaper);
            if (f.face) FT_Done_Face(f.face);
        }
        if (library) FT_Done_FreeType(library);
    }
    /// The font in `bytes`; a null face (and `why`) when FreeType cannot read it.
    Font load(std::shared_ptr<const std::string> bytes, std::string& why) const {
        Font f;
        const auto* data = reinterpret_cast<const FT_Byte*>(bytes->data());
        const FT_Error err =
            library ? FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes->size()), 0, &f.face) : 1;
        if (err != 0) {
            why = library ? "not a font that can be read" : "FreeType did not start";
            f.face = nullptr;
            return f;
        }
        // A cut-short file opens, then its glyphs fail or come out empty:
        // every text blank. Each visible ASCII glyph it has must have an
        // outline, 'A' at least.
        for (FT_ULong ch = 0x21; ch < 0x7f; ++ch) {
            const FT_UInt glyph = FT_Get_Char_Index(f.face, ch);
            if (glyph == 0 && ch != 'A') continue;
            if (glyph == 0 || FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
                (f.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && f.face->glyph->outline.n_points == 0)) {
                FT_Done_Face(f.face);
                f.face = nullptr;
                why = "its glyphs cannot be read";
                return f;
            }
        }
        f.bytes = std::move(bytes);
        hb_blob_t* blob = hb_blob_create(f.bytes->data(), static_cast<unsigned>(f.bytes->size()),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        if (hb_face_get_glyph_count(face) > 0) f.shaper = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return f;
    }
};

Assets::Assets(std::string root, Log& log) : root_(std::move(root)), log_(log), fonts_(std::make_unique<Fonts>()) {}

// Must stand after the definition of Fonts, as unique_ptr needs the complete type to delete it.
Assets::~Assets() = default;

std::string Assets::path(const std::string& name) const {
    if (root_.empty()) return name;
    return (std::filesystem::path(root_) / name).string();
}

bool Assets::isInside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

bool Assets::exists(const std::string& name) const {
    std::error_code ec;
    return isInside(name) && std::filesystem::is_regular_file(path(name), ec);
}

bool Assets::readPath(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why) {
    std::size_t size = 0;
    const int fd = openRegular(path, maxBytes, why, &size);
    if (fd < 0) return false;
    FileReader in(fd);
    // One byte more than allowed tells a file that grew meanwhile.
    out.assign(std::min(size, maxBytes) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got == out.size()) {
            if (got > maxBytes) {
                why = "larger than " + limitText(maxBytes);
                return false;
            }
            out.resize(out.size() + 1);  // grew since it was looked at, still within the limit
        }
    }
    out.resize(got);
    return true;
}

bool Assets::readFile(const std::string& name, std::size_t maxBytes, std::string& out, std::string& why) const {
    if (!isInside(name)) {
        why = "a name outside the asset folder";
        return false;
    }
    return readPath(path(name), maxBytes, out, why);
}

bool Assets::usable(const std::string& name, std::size_t maxBytes, std::string& why) const {
    if (!isInside(name)) {
        why = "a name outside the asset folder";
        return false;
    }
    const int fd = openRegular(path(name), maxBytes, why);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<Size> Assets::headerSize(const std::string& path) {
    std::string why;
    const int fd = openRegular(path, kMaxFileBytes, why);
    if (fd < 0) return std::nullopt;
    FileReader in(fd);
    const int first = in.get();
    return first == 0x89 ? pngSize(in) : first == 0xFF ? jpegSize(in) : std::nullopt;
}

void Assets::setDensity(int density) {
    density_ = density == 2 ? 2 : 1;
    fonts_->images.clear();  // sizes of the other density's files would mislead
    log_.debug("pictures at density " + std::to_string(density_));
}

bool Assets::hasDouble(const std::string& name) const {
    return density_ == 2 && !name.empty() && exists(std::string(kDoubleFolder) + "/" + name);
}

std::string Assets::imagePath(const std::string& name) const {
    if (hasDouble(name)) return path(std::string(kDoubleFolder) + "/" + name);
    // insert() comes last, so only an existing image is remembered, and each name is logged once.
    if (density_ == 2 && exists(name) && fallbacks_.insert(name).second) {
        // A set generated in part would otherwise fill the terminal: the
        // first one says what happens, the rest only under --verbose.
        const std::string line = "no 2x image for " + name + ", its 1x image is drawn";
        if (!fallbackWarned_) {
            fallbackWarned_ = true;
            log_.write("warning", line + " (further ones are debug lines)");
        } else {
            log_.debug(line);
        }
    }
    return path(name);
}

bool Assets::imageExists(const std::string& name) const { return exists(name) || hasDouble(name); }

std::optional<Size> Assets::imageSize(const std::string& name) const {
    auto cached = fonts_->images.find(name);
    if (cached != fonts_->images.end()) return cached->second;

    // Design units come from the 1x file when it is here (a browser holding
    // only the 2x set has none: half the twin's pixels then).
    const bool single = exists(name);
    const bool twin = !single && hasDouble(name);
    std::optional<Size> size;
    if (!single && !twin) {
        // Not cached: once its file is in, the file answers.
        if (auto coming = expected_.find(name); coming != expected_.end()) return coming->second;
        reportMissing("missing image", name);
    } else {
        const std::string file = twin ? path(std::string(kDoubleFolder) + "/" + name) : path(name);
        size = headerSize(file);
        if (!size) {
            reportMissing("unreadable image", name);
        } else if (!withinLimit(*size)) {
            reportMissing("oversized image", name + " (" + std::to_string(static_cast<long>(size->width)) + "x" +
                                                 std::to_string(static_cast<long>(size->height)) + ", at most " +
                                                 std::to_string(static_cast<int>(kMaxImageSide)) + " on a side and " +
                                                 std::to_string(static_cast<long>(kMaxImagePixels)) + " pixels)");
            size.reset();
        } else if (twin) {
            size = Size{size->width * 0.5f, size->height * 0.5f};
        }
    }
    fonts_->images[name] = size;
    return size;
}

bool Assets::expectImages(const std::string& tableName) {
    std::string text, why;
    if (!readFile(tableName, std::size_t{1} << 20, text, why)) {
        log_.error("image size table " + tableName + " not read (" + why + "): pictures that come later are missing");
        return false;
    }
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(start, end - start);
        start = end + 1;
        if (row.empty()) continue;
        // "W H NAME": the name is the rest of the line (spaces and all).
        const char* p = row.c_str();
        char* next = nullptr;
        const float w = std::strtof(p, &next);
        const bool wOk = next != p && *next == ' ';
        p = next;
        const float h = wOk ? std::strtof(p, &next) : 0;
        const bool hOk = wOk && next != p && *next == ' ';
        const std::string name = hOk ? std::string(next + 1) : std::string();
        const Size size{w, h};
        if (!hOk || !(w > 0) || !(h > 0) || !withinLimit(size) || !isInside(name)) {
            log_.error("image size table " + tableName + ": line " + std::to_string(line) + " skipped (" + row + ")");
            continue;
        }
        expected_[name] = size;
    }
    return true;
}

bool Assets::imageComing(const std::string& name) const { return expected_.count(name) && !imageExists(name); }

void Assets::needImage(const std::string& name) const {
    if (wanted_ && asked_.insert(name).second) wanted_(name);
}

namespace {

// Fonts most desktops have, for texts whose own font cannot be read.
constexpr const char* kSystemFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                        "/usr/share/fonts/TTF/DejaVuSans.ttf"};

}  // namespace

std::string Assets::fallbackFont() {
    std::error_code ec;
    for (const char* f : kSystemFonts)
        if (std::filesystem::is_regular_file(f, ec)) return f;
    return {};
}

const Assets::Font& Assets::font(const std::string& fontName) const {
    auto it = fonts_->fonts.find(fontName);
    if (it != fonts_->fonts.end()) return it->second;
    Font f;
    std::string why;
    if (!exists(fontName)) {
        reportMissing("missing font", fontName);
    } else {
        auto bytes = std::make_shared<std::string>();
        if (readFile(fontName, kMaxFileBytes, *bytes, why)) f = fonts_->load(std::move(bytes), why);
        if (f.face) f.file = path(fontName);
    }
    if (!f.face) {
        // Blank texts everywhere would leave the game unplayable: a system
        // font stands in (the line of a file that is there says which).
        const std::string fallback = fallbackFont();
        auto bytes = std::make_shared<std::string>();
        std::string ignored;
        if (!fallback.empty() && readPath(fallback, kMaxFileBytes, *bytes, ignored))
            f = fonts_->load(std::move(bytes), ignored);
        if (f.face) f.file = fallback;
        if (exists(fontName))
            reportMissing("unreadable font", fontName + " (" + why + "); " +
                                                 (f.face ? "its texts are drawn in " + fallback
                                                         : std::string("no font to draw its texts in")));
    }
    return fonts_->fonts.emplace(fontName, f).first->second;
}

std::string Assets::fontFile(const std::string& fontName) const { return font(fontName).file; }

Size Assets::measureText(const std::string& fontName, float points, const std::string& text) const {
    const Font& font = this->font(fontName);
    if (!font.face || text.empty() || !(points > 0)) return {0, 0};

    // 72 dpi makes one point one pixel, so fractional sizes stay exact.
    const auto size26 = static_cast<FT_F26Dot6>(std::lround(points * 64.0f));
    if (FT_Set_Char_Size(font.face, 0, size26, 72, 72) != 0) return {0, 0};
    const double height = static_cast<double>(font.face->size->metrics.height) / 64.0;

    double width = 0;
    if (font.shaper) {
        // Positions come out in 1/64 pixel at this scale.
        hb_font_set_scale(font.shaper, static_cast<int>(size26), static_cast<int>(size26));
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        hb_buffer_guess_segment_properties(buf);
        hb_shape(font.shaper, buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        long long advance = 0;
        for (unsigned i = 0; i < n; ++i) advance += pos[i].x_advance;
        hb_buffer_destroy(buf);
        width = static_cast<double>(advance) / 64.0;
    } else {
        // No shaper for this file: plain advances plus the old-style kern table.
        const bool kerning = FT_HAS_KERNING(font.face);
        FT_UInt previous = 0;
        for (char32_t cp : decodeUtf8(text)) {
            const FT_UInt glyph = FT_Get_Char_Index(font.face, cp);
            if (kerning && previous && glyph) {
                FT_Vector k;
                if (FT_Get_Kerning(font.face, previous, glyph, FT_KERNING_UNFITTED, &k) == 0)
                    width += static_cast<double>(k.x) / 64.0;
            }
            if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
                width += static_cast<double>(font.face->glyph->linearHoriAdvance) / 65536.0;
            previous = glyph;
        }
    }
    return {static_cast<float>(std::max(0.0, width)), static_cast<float>(height)};
}

void Assets::reportMissing(const std::string& what, const std::string& name) const {
    // The key includes `what`, so one name can be logged once as missing and once as unreadable.
    if (reported_.insert(what + ": " + name).second) log_.error(what + ": " + name);
}

}  // namespace engine
