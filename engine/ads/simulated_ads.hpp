#pragma once
// Placeholder declaration of the simulated ad networks' set-up; the ads work
// fills it in (parser of the --ads SPEC syntax and the install function).
#include <string>

namespace engine {
class Director;
}

namespace engine::ads {

/// Installs simulated AdMob and Chartboost plug-ins configured by `spec`
/// (the --ads option; empty means the default: both fill after a short
/// delay). Returns false with a message in `error` when spec is malformed.
bool installSimulated(Director& director, const std::string& spec, std::string& error);

}  // namespace engine::ads
