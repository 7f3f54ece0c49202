/*
 * Keeps host bool methods and game text methods in two separate maps; each lookup returns a copy,
 * so a caller's function outlives a later replacement or removal.
 */
#include "engine/platform/services.hpp"

namespace engine {

void StaticBridge::registerStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                                      BoolMethod fn) {
    // One method per (class, name): a new signature replaces the old entry.
    unregister(cls, method);
    methods_[{cls, method, signature}] = std::move(fn);
}

// Matches whatever the signature, so registering "(I)Z" after "()Z" leaves just "(I)Z"; text
// methods of the same name stay.
void StaticBridge::unregister(const std::string& cls, const std::string& method) {
    for (auto it = methods_.begin(); it != methods_.end();) {
        if (std::get<0>(it->first) == cls && std::get<1>(it->first) == method)
            it = methods_.erase(it);
        else
            ++it;
    }
}

StaticBridge::BoolMethod StaticBridge::findStaticBool(const std::string& cls, const std::string& method,
                                                      const std::string& signature) const {
    auto it = methods_.find({cls, method, signature});
    // The signature must match exactly too. Test the result before calling: an empty std::function
    // throws std::bad_function_call.
    return it == methods_.end() ? BoolMethod{} : it->second;
}

void StaticBridge::registerStaticText(const std::string& cls, const std::string& method, TextMethod fn) {
    // Assignment overwrites in place, as this key has no signature.
    texts_[{cls, method}] = std::move(fn);
}

StaticBridge::TextMethod StaticBridge::findStaticText(const std::string& cls, const std::string& method) const {
    auto it = texts_.find({cls, method});
    return it == texts_.end() ? TextMethod{} : it->second;
}

void RecordingMessageBox::show(const std::string& text, const std::string& title) { shown.push_back({text, title}); }

}  // namespace engine
