#pragma once
// Platform services the game reaches through the director: native message
// boxes, opening links, and the bridge to static methods of the host
// application (on a phone, the app's own Java classes).
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   director.messageBox().show("Please Connect to Internet", "Connect");
//   director.urlOpener().open("https://example.org/app");
//   auto fn = director.bridge().findStaticBool("Host", "isReady", "()Z");
//   bool ready = fn && fn();
//   auto text = director.bridge().findStaticText("Game", "describe");  // a host asks the game
//   std::string answer = text ? text("question") : "";
// ```
//
// Message boxes never stop the frame loop. Links are opened without a shell.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text, const std::string& title) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// True when the platform accepted the address.
    virtual bool open(const std::string& url) = 0;
};

/// Registry of static methods that the host application provides, and of
/// text methods the application offers the host (its page or its app
/// class), as a phone's native methods would be: text in, text out.
class StaticBridge {
public:
    using BoolMethod = std::function<bool()>;
    using TextMethod = std::function<std::string(const std::string&)>;
    /// Registers (or replaces) a method; desktop and test shells call this.
    void registerStaticBool(const std::string& cls, const std::string& method, const std::string& signature,
                            BoolMethod fn);
    void unregister(const std::string& cls, const std::string& method);
    /// Empty function when the class or method is unknown.
    BoolMethod findStaticBool(const std::string& cls, const std::string& method, const std::string& signature) const;
    /// Registers (or replaces) a text method.
    void registerStaticText(const std::string& cls, const std::string& method, TextMethod fn);
    /// Empty function when the class or method is unknown.
    TextMethod findStaticText(const std::string& cls, const std::string& method) const;

private:
    std::map<std::tuple<std::string, std::string, std::string>, BoolMethod> methods_;
    std::map<std::pair<std::string, std::string>, TextMethod> texts_;
};

/// Keeps what was shown and opened (headless back end and tests).
class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text, title;
    };
    void show(const std::string& text, const std::string& title) override;
    std::vector<Shown> shown;
};

class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace engine
