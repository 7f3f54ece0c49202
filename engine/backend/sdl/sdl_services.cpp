#include "engine/backend/sdl/sdl_services.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/backend/sdl/web_platform.hpp"
#include "engine/platform/log.hpp"

namespace engine::sdl {

SdlMessageBox::SdlMessageBox(Log& log, bool logOnly) : log_(log), logOnly_(logOnly) {
    const char* mode = std::getenv("QM_MESSAGEBOX");
    if (mode && std::strcmp(mode, "log") == 0) logOnly_ = true;
}

SdlMessageBox::~SdlMessageBox() {
    if (!worker_.joinable()) return;
    bool busy = false;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        queue_->pending.clear();
        busy = queue_->showing;
    }
    queue_->wake.notify_all();
    // A box still open waits for a user who has already quit; the process
    // ends around it rather than waiting (the worker owns its share of the
    // queue, so nothing it touches goes away under it).
    if (busy)
        worker_.detach();
    else
        worker_.join();
}

void SdlMessageBox::show(const std::string& text, const std::string& title) {
    log_.debug("message box: " + title + ": " + text);
    if (logOnly_) return;
    if (web::inBrowser()) {
        // A page has no second thread to block; the browser's own box is
        // modal to the page alone, so it is shown here and now.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
            log_.error("message box " + title + " not shown: " + SDL_GetError());
        return;
    }
    {
        std::lock_guard lock(queue_->mutex);
        queue_->pending.emplace_back(title, text);
    }
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread(work, queue_);
        } catch (const std::system_error& e) {
            // No thread to show it on: the log line above is all there is.
            log_.error(std::string("message box not shown: ") + e.what());
            std::lock_guard lock(queue_->mutex);
            queue_->pending.clear();
            return;
        }
    }
    queue_->wake.notify_one();
}

void SdlMessageBox::work(std::shared_ptr<Queue> queue) {
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] { return queue->stopping || !queue->pending.empty(); });
        if (queue->stopping) return;
        auto [title, text] = std::move(queue->pending.front());
        queue->pending.pop_front();
        queue->showing = true;
        lock.unlock();
        // No parent window: the window belongs to the main thread.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
            std::fprintf(stderr, "error: message box %s not shown: %s\n", title.c_str(), SDL_GetError());
        lock.lock();
        queue->showing = false;
    }
}

bool SdlUrlOpener::isAcceptable(const std::string& url) {
    std::size_t rest = 0;
    if (url.rfind("https://", 0) == 0)
        rest = 8;
    else if (url.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    for (const char c : url) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch <= 0x20 || ch == 0x7f) return false;
    }
    return true;
}

bool SdlUrlOpener::open(const std::string& url) {
    if (!isAcceptable(url)) {
        log_.error("refused to open link: " + url);
        return false;
    }
    // The page opens it when the gesture that asked for it ends.
    if (web::inBrowser()) return web::openLink(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.error("could not open link " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
