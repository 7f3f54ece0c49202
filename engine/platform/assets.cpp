/*
 * Finds asset files, reads image sizes from their headers and measures text. An image's first byte
 * picks the PNG or JPEG reader; text is shaped by HarfBuzz, or summed from FreeType advances when
 * the font has no shaper. Both kinds of lookup keep their results, failures included, in Fonts, so
 * a missing file is not looked for again; only setDensity() empties the image sizes, and fonts
 * stay until the end. imageSize() and measureText() fill these caches without a lock although they
 * are const, so their calls must not overlap.
 */
#include "engine/platform/assets.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

/// PNG: signature, then the IHDR chunk with width and height (big-endian).
std::optional<Size> pngSize(std::ifstream& in) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4), hence the offsets 12, 16 and 20 below.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    const std::uint32_t w = be32(h + 16), ht = be32(h + 20);
    if (w == 0 || ht == 0 || w > 0x7fffffff || ht > 0x7fffffff) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(ht)};
}

/// JPEG: walk the marker segments up to the first start-of-frame (SOFn).
std::optional<Size> jpegSize(std::ifstream& in) {
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    for (;;) {
        int c = in.get();
        if (c == EOF) return std::nullopt;
        if (c != 0xFF) return std::nullopt;  // segments must start with a marker
        do {
            c = in.get();
        } while (c == 0xFF);  // fill bytes
        if (c == EOF) return std::nullopt;
        const int marker = c;
        // These markers stand alone with no length field; reading one would take the next marker's
        // bytes for a length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before data
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        const unsigned length = be16(len);
        // The length counts its own two bytes. A smaller value would also make the unsigned
        // `length - 2` below wrap round.
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie inside the SOF range but carry no frame size.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // One precision byte, then height before width; with the two length bytes that makes
            // the minimum of 7.
            unsigned char f[5];
            if (length < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
            const unsigned h = be16(f + 1), w = be16(f + 3);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{static_cast<float>(w), static_cast<float>(h)};
        }
        // Two bytes of the segment are already read, so a length of 16 skips 14 and lands on the
        // next marker.
        in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
        if (!in) return std::nullopt;
    }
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

// Owns the FreeType and HarfBuzz handles and both caches. Defined here so that the header needs
// neither library.
struct Assets::Fonts {
    /// FreeType gives the line height; HarfBuzz the advances with the font's
    /// kerning (modern fonts keep it in GPOS, which FreeType alone ignores).
    struct Font {
        FT_Face face = nullptr;
        hb_font_t* shaper = nullptr;
    };
    FT_Library library = nullptr;
    std::map<std::string, Font> fonts;  // a null face marks a font that failed to load
    // An empty optional records an image that could not be sized, so its file is not read again.
    std::map<std::string, std::optional<Size>> images;

    Fonts() {
        // With a null library load() fails for every font, and all text measures {0, 0}.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Fonts() {
        // Faces go before the library: FT_Done_FreeType releases the faces it still holds, and
        // FT_Done_Face would then touch freed memory.
        for (auto& [name, f] : fonts) {
            if (f.shaper) hb_font_destroy(f.shaper);
            if (f.face) FT_Done_Face(f.face);
        }
        if (library) FT_Done_FreeType(library);
    }
    Font load(const std::string& path) const {
        Font f;
        if (!library || FT_New_Face(library, path.c_str(), 0, &f.face) != 0) return {};
        hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        // A file HarfBuzz cannot read gives a face without glyphs; the shaper stays null and
        // measureText() uses FreeType alone.
        if (hb_face_get_glyph_count(face) > 0) f.shaper = hb_font_create(face);
        // The font holds its own reference to the face, and the face to the blob, so only the
        // local references are dropped here.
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

bool Assets::exists(const std::string& name) const {
    std::error_code ec;
    // The error_code overload turns a failed file query into false instead of an exception.
    return !name.empty() && std::filesystem::is_regular_file(path(name), ec);
}

std::optional<Size> Assets::headerSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char first = 0;
    in.read(reinterpret_cast<char*>(&first), 1);
    // Both readers check their signature from the first byte. An empty file has already failed the
    // read, so the stream test below rejects it.
    in.seekg(0);
    if (!in) return std::nullopt;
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
    // May return an empty optional: a failure already seen, and already logged.
    if (cached != fonts_->images.end()) return cached->second;

    // Design units come from the 1x file when it is here (a browser holding
    // only the 2x set has none: half the twin's pixels then).
    const bool single = exists(name);
    const bool twin = !single && hasDouble(name);
    std::optional<Size> size;
    if (!single && !twin) {
        reportMissing("missing image", name);
    } else {
        const std::string file = twin ? path(std::string(kDoubleFolder) + "/" + name) : path(name);
        size = headerSize(file);
        if (!size) {
            reportMissing("unreadable image", name);
        } else if (!withinLimit(*size)) {
            reportMissing("oversized image", name + " (" + std::to_string(static_cast<long>(size->width)) + "x" +
                                                 std::to_string(static_cast<long>(size->height)) + ", at most " +
                                                 std::to_string(static_cast<int>(kMaxImageSide)) + " on a side)");
            size.reset();
        } else if (twin) {
            // The limit was checked on the file's own pixels: a twin of 2048x1536 gives 1024x768,
            // but one 10000 wide is refused although it would come to 5000 units.
            size = Size{size->width * 0.5f, size->height * 0.5f};
        }
    }
    fonts_->images[name] = size;
    return size;
}

// Loads the font on first use and caches it even when that fails, then sets the size on every
// call, because one face serves all point sizes.
Size Assets::measureText(const std::string& fontName, float points, const std::string& text) const {
    auto it = fonts_->fonts.find(fontName);
    if (it == fonts_->fonts.end()) {
        Fonts::Font f;
        if (!exists(fontName)) {
            reportMissing("missing font", fontName);
        } else {
            f = fonts_->load(path(fontName));
            if (!f.face) reportMissing("unreadable font", fontName);
        }
        it = fonts_->fonts.emplace(fontName, f).first;
    }
    const Fonts::Font& font = it->second;
    // Written as a negation so that a NaN size is turned away too.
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
        // Sets direction, script and language from the text; hb_shape needs a direction.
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
            // Index 0 means no glyph, so there is no kerning at the start of the text or next to a
            // character the font lacks.
            if (kerning && previous && glyph) {
                FT_Vector k;
                if (FT_Get_Kerning(font.face, previous, glyph, FT_KERNING_UNFITTED, &k) == 0)
                    width += static_cast<double>(k.x) / 64.0;
            }
            // linearHoriAdvance is in 16.16 fixed point, hence 65536 where the kerning uses 64. A
            // glyph that fails to load adds no width.
            if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
                width += static_cast<double>(font.face->glyph->linearHoriAdvance) / 65536.0;
            previous = glyph;
        }
    }
    // Negative kerning or advances could sum below zero; a width never does.
    return {static_cast<float>(std::max(0.0, width)), static_cast<float>(height)};
}

void Assets::reportMissing(const std::string& what, const std::string& name) const {
    // The key includes `what`, so one name can be logged once as missing and once as unreadable.
    if (reported_.insert(what + ": " + name).second) log_.error(what + ": " + name);
}

}  // namespace engine
