/*
 * Turns the text of a property-list XML file into a ParticleConfig, or into null with a reason.
 * parseParticleConfig() walks the keys of the top dictionary and takes the element after each key
 * as its value. A name is first tried as the texture name, then as one of the integer keys, then
 * in the table of float fields; what matches none is skipped. Numbers pass through numberOf(), and
 * the switch then applies the range rules of each kind. Required keys are checked only after the
 * loop, so the order of keys in the file does not matter.
 */
#include "engine/scene/particle_config.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <pugixml.hpp>

namespace engine {

namespace {

// Every numeric key of the file and where it lands. Both spellings of the
// acceleration variances occur in files made by different editors.
float* fieldFor(ParticleConfig& c, std::string_view key) {
    // Built once, on the first call. The entries are plain functions that take the config, not
    // pointers into one, so the same table serves every config. The two spellings of a variance
    // share one field, so if a file has both, the later one wins.
    static const std::map<std::string_view, float* (*)(ParticleConfig&)> table = {
        {"duration", [](ParticleConfig& p) { return &p.duration; }},
        {"angle", [](ParticleConfig& p) { return &p.angle; }},
        {"angleVariance", [](ParticleConfig& p) { return &p.angleVariance; }},
        {"sourcePositionVariancex", [](ParticleConfig& p) { return &p.sourcePositionVariance.x; }},
        {"sourcePositionVariancey", [](ParticleConfig& p) { return &p.sourcePositionVariance.y; }},
        {"particleLifespan", [](ParticleConfig& p) { return &p.lifespan; }},
        {"particleLifespanVariance", [](ParticleConfig& p) { return &p.lifespanVariance; }},
        {"startParticleSize", [](ParticleConfig& p) { return &p.startSize; }},
        {"startParticleSizeVariance", [](ParticleConfig& p) { return &p.startSizeVariance; }},
        {"finishParticleSize", [](ParticleConfig& p) { return &p.finishSize; }},
        {"finishParticleSizeVariance", [](ParticleConfig& p) { return &p.finishSizeVariance; }},
        {"rotationStart", [](ParticleConfig& p) { return &p.rotationStart; }},
        {"rotationStartVariance", [](ParticleConfig& p) { return &p.rotationStartVariance; }},
        {"rotationEnd", [](ParticleConfig& p) { return &p.rotationEnd; }},
        {"rotationEndVariance", [](ParticleConfig& p) { return &p.rotationEndVariance; }},
        {"startColorRed", [](ParticleConfig& p) { return &p.startColour.r; }},
        {"startColorGreen", [](ParticleConfig& p) { return &p.startColour.g; }},
        {"startColorBlue", [](ParticleConfig& p) { return &p.startColour.b; }},
        {"startColorAlpha", [](ParticleConfig& p) { return &p.startColour.a; }},
        {"startColorVarianceRed", [](ParticleConfig& p) { return &p.startColourVariance.r; }},
        {"startColorVarianceGreen", [](ParticleConfig& p) { return &p.startColourVariance.g; }},
        {"startColorVarianceBlue", [](ParticleConfig& p) { return &p.startColourVariance.b; }},
        {"startColorVarianceAlpha", [](ParticleConfig& p) { return &p.startColourVariance.a; }},
        {"finishColorRed", [](ParticleConfig& p) { return &p.finishColour.r; }},
        {"finishColorGreen", [](ParticleConfig& p) { return &p.finishColour.g; }},
        {"finishColorBlue", [](ParticleConfig& p) { return &p.finishColour.b; }},
        {"finishColorAlpha", [](ParticleConfig& p) { return &p.finishColour.a; }},
        {"finishColorVarianceRed", [](ParticleConfig& p) { return &p.finishColourVariance.r; }},
        {"finishColorVarianceGreen", [](ParticleConfig& p) { return &p.finishColourVariance.g; }},
        {"finishColorVarianceBlue", [](ParticleConfig& p) { return &p.finishColourVariance.b; }},
        {"finishColorVarianceAlpha", [](ParticleConfig& p) { return &p.finishColourVariance.a; }},
        {"gravityx", [](ParticleConfig& p) { return &p.gravity.x; }},
        {"gravityy", [](ParticleConfig& p) { return &p.gravity.y; }},
        {"speed", [](ParticleConfig& p) { return &p.speed; }},
        {"speedVariance", [](ParticleConfig& p) { return &p.speedVariance; }},
        {"radialAcceleration", [](ParticleConfig& p) { return &p.radialAcceleration; }},
        {"radialAccelVariance", [](ParticleConfig& p) { return &p.radialAccelerationVariance; }},
        {"radialAccelerationVariance", [](ParticleConfig& p) { return &p.radialAccelerationVariance; }},
        {"tangentialAcceleration", [](ParticleConfig& p) { return &p.tangentialAcceleration; }},
        {"tangentialAccelVariance", [](ParticleConfig& p) { return &p.tangentialAccelerationVariance; }},
        {"tangentialAccelerationVariance", [](ParticleConfig& p) { return &p.tangentialAccelerationVariance; }},
        {"maxRadius", [](ParticleConfig& p) { return &p.maxRadius; }},
        {"maxRadiusVariance", [](ParticleConfig& p) { return &p.maxRadiusVariance; }},
        {"minRadius", [](ParticleConfig& p) { return &p.minRadius; }},
        {"minRadiusVariance", [](ParticleConfig& p) { return &p.minRadiusVariance; }},
        {"rotatePerSecond", [](ParticleConfig& p) { return &p.rotatePerSecond; }},
        {"rotatePerSecondVariance", [](ParticleConfig& p) { return &p.rotatePerSecondVariance; }},
    };
    // The pointer returned points into c and is valid only as long as c is. Null means the key is
    // not a float field.
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second(c);
}

// Integer keys are read as numbers too (editors write either element).
enum class IntKey { None, MaxParticles, EmitterType, BlendSource, BlendDestination };

// These keys are kept out of the float table because each needs its own check or conversion before
// it is stored.
IntKey intKeyFor(std::string_view key) {
    if (key == "maxParticles") return IntKey::MaxParticles;
    if (key == "emitterType") return IntKey::EmitterType;
    if (key == "blendFuncSource") return IntKey::BlendSource;
    if (key == "blendFuncDestination") return IntKey::BlendDestination;
    return IntKey::None;
}

// A <real> or <integer> value; nullopt for anything else or an unreadable
// or non-finite number.
std::optional<double> numberOf(const pugi::xml_node& value) {
    // Only the element's name decides; a number inside a <string> is refused.
    const std::string_view kind = value.name();
    if (kind != "real" && kind != "integer") return std::nullopt;
    const char* text = value.child_value();
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    // An empty element has to stop here: strtod would read nothing and return 0 with end at the
    // terminator, and the checks below would take that for a real zero.
    if (*text == '\0') return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const double v = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // The whole text must be used up: " 1.5 " gives 1.5, while "12 px" stops at the p and is
    // refused. "1e999" fails through ERANGE, and "inf" and "nan", which strtod accepts, fail the
    // finite test.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// The rate at which births balance deaths at a full count: 100 particles living 2 seconds each
// need 50 a second. A lifespan of zero or less gives 0 instead of a division by it.
float ParticleConfig::emissionRate() const { return lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0.0f; }

// Both message pointers may be null. A warning comes with a usable result, though one may also
// have been written before a later key makes the parse fail. When a key occurs twice, the last
// value stays.
std::unique_ptr<ParticleConfig> parseParticleConfig(std::string_view text, std::string* error, std::string* warning) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::unique_ptr<ParticleConfig>();
    };
    // The names and values read below are views into this document, so it has to outlive the loop;
    // strings that are kept are copied into the config.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return fail(std::string("XML error: ") + parsed.description());
    // pugixml returns a null node for a missing child, and a child of a null node is null too, so
    // one test covers both levels.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict> element");

    auto config = std::make_unique<ParticleConfig>();
    bool haveMax = false, haveLife = false;
    // Visits only direct children of the top dictionary; keys inside nested dictionaries are not
    // seen.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const std::string_view name = key.child_value();
        const pugi::xml_node value = key.next_sibling();
        // Two keys in a row mean the first has no value. Without this test the second key's
        // element would be taken as the value of the first.
        if (!value || std::string_view(value.name()) == "key")
            return fail("key " + std::string(name) + " has no value");

        if (name == "textureFileName") {
            if (std::string_view(value.name()) != "string") return fail("textureFileName is not a string");
            config->textureFileName = value.child_value();
            continue;
        }
        const IntKey intKey = intKeyFor(name);
        float* field = intKey == IntKey::None ? fieldFor(*config, name) : nullptr;
        // Skipped before the value is looked at, so an unknown key may hold any type. From here
        // on, IntKey::None implies that field is not null.
        if (intKey == IntKey::None && !field) continue;  // unknown or embedded image data

        const std::optional<double> number = numberOf(value);
        if (!number) return fail("key " + std::string(name) + " is not a number");
        switch (intKey) {
            case IntKey::MaxParticles: {
                haveMax = true;
                // Rounds down before the sign test: 12.9 becomes 12, while -0.5 becomes -1 and is
                // refused. Zero is accepted.
                double n = std::floor(*number);
                if (n < 0) return fail("maxParticles is negative");
                if (n > kMaxParticlesLimit) {
                    // Printed as a double: the asked-for count may be far beyond any integer type.
                    char asked[64];
                    // snprintf cuts the text to the buffer, so a count with hundreds of digits is
                    // shown shortened rather than written past the end.
                    std::snprintf(asked, sizeof asked, "%.0f", n);
                    if (warning)
                        *warning =
                            "maxParticles " + std::string(asked) + " clamped to " + std::to_string(kMaxParticlesLimit);
                    // Clamping comes before the cast to int, because converting a double that int
                    // cannot hold is undefined.
                    n = kMaxParticlesLimit;
                }
                config->maxParticles = static_cast<int>(n);
                break;
            }
            case IntKey::EmitterType:
                // Compared exactly, without rounding, so 0.5 is an error and not the gravity mode.
                if (*number != 0 && *number != 1) return fail("emitterType is neither 0 nor 1");
                config->mode = *number == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
                break;
            // Both factors share the bound of 1e9, which lies below the largest 32-bit int,
            // 2147483647, so the cast fits. A fraction is cut off: 770.5 is stored as 770.
            case IntKey::BlendSource:
            case IntKey::BlendDestination:
                // GL blend factors are small codes; a value no int holds cannot be one.
                if (std::fabs(*number) > 1e9) return fail("key " + std::string(name) + " is out of range");
                (intKey == IntKey::BlendSource ? config->blendSource : config->blendDestination) =
                    static_cast<int>(*number);
                break;
            case IntKey::None:
                // The same bound holds for float fields, on either side of zero, and keeps the
                // narrowing to float well inside its range.
                if (std::fabs(*number) > 1e9) return fail("key " + std::string(name) + " is out of range");
                *field = static_cast<float>(*number);
                // Noted by name, since the value alone cannot tell a key that was absent from one
                // that was given.
                if (name == "particleLifespan") haveLife = true;
                break;
        }
    }
    if (!haveMax) return fail("missing key maxParticles");
    if (!haveLife) return fail("missing key particleLifespan");
    // Tests the stored float rather than the number read: 1e-50 is a valid double but becomes 0 as
    // a float, and is refused here. A parsed config therefore has a positive lifespan for
    // emissionRate() to divide by.
    if (config->lifespan <= 0) return fail("particleLifespan is not positive");
    return config;
}

}  // namespace engine
