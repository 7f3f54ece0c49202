#pragma once
// Desktop message boxes and links.
//
// ```cpp
//   engine::StderrLog log;
//   engine::sdl::SdlMessageBox boxes(log);              // QM_MESSAGEBOX=log: log only
//   boxes.show("Please Connect to Internet", "Connect");   // returns at once
//   engine::sdl::SdlUrlOpener links(log);
//   links.open("https://example.org/app");
// ```
//
// A native message box blocks the thread that shows it, and the game must go
// on behind it, so boxes are shown one after another on a worker thread.
// Every box is also logged as "message box: <title>: <text>". With the
// environment variable QM_MESSAGEBOX=log (tests, machines without a user) it
// is only logged. Links go to the desktop's default handler (no shell); only
// http and https addresses are accepted.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/services.hpp"

namespace engine {
class Log;
}

namespace engine::sdl {

class SdlMessageBox : public MessageBox {
public:
    /// `logOnly` forces log-only boxes; else QM_MESSAGEBOX decides.
    explicit SdlMessageBox(Log& log, bool logOnly = false);
    ~SdlMessageBox() override;
    SdlMessageBox(const SdlMessageBox&) = delete;
    SdlMessageBox& operator=(const SdlMessageBox&) = delete;

    void show(const std::string& text, const std::string& title) override;
    bool isLogOnly() const { return logOnly_; }

private:
    // Shared with the worker, which may outlive this object (see the destructor).
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::pair<std::string, std::string>> pending;  ///< (title, text)
        bool stopping = false;
        bool showing = false;
    };
    static void work(std::shared_ptr<Queue> queue);

    Log& log_;
    bool logOnly_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::thread worker_;
};

class SdlUrlOpener : public UrlOpener {
public:
    explicit SdlUrlOpener(Log& log) : log_(log) {}
    bool open(const std::string& url) override;
    /// http:// or https:// followed by a host, no spaces or control characters.
    static bool isAcceptable(const std::string& url);

private:
    Log& log_;
};

}  // namespace engine::sdl
