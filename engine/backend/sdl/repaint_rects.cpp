/*
 * Compares two measured draw lists and works out which screen rectangles to repaint. Old and new
 * bounds of the commands that differ are gathered and merged down to a few, then rectangles are
 * appended for whole-only commands that those would cut. Both lists need their bounds filled, one
 * per command, and the new one its wholeOnly flags too. The result must be painted in the order
 * returned.
 */
#include "engine/backend/sdl/repaint_rects.hpp"

#include <algorithm>
#include <cstddef>

namespace engine::sdl {

namespace {

// More rectangles than this are merged: each one walks the whole list.
constexpr std::size_t kMaxRects = 6;

// Widened before multiplying, so a large rectangle cannot overflow an int.
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Rectangles that overlap, or whose union wastes little, become one; then
// the pair wasting least is merged until few are left.
void merge(std::vector<SDL_Rect>& rects, long long slack) {
    // Each merge restarts the scan, because the grown rectangle may now meet ones already passed.
    // Every round removes one rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect u = unite(rects[i], rects[j]);
                if (SDL_HasIntersection(&rects[i], &rects[j]) || area(u) <= area(rects[i]) + area(rects[j]) + slack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        if (!merged && rects.size() > kMaxRects) {
            std::size_t bi = 0, bj = 1;
            long long best = -1;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    // Reached only when no pair overlaps or fits the slack, so waste is positive
                    // here and -1 can mean "none yet".
                    const long long waste = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                    if (best < 0 || waste < best) best = waste, bi = i, bj = j;
                }
            rects[bi] = unite(rects[bi], rects[bj]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
            merged = true;
        }
    }
}

// A whole-only command that a rectangle cuts is painted again whole
// afterwards, in a rectangle of its own that covers every such command it
// meets; those rectangles, painted last, never overlap.
std::vector<SDL_Rect> wholeRects(const DrawList& now, const std::vector<SDL_Rect>& rects) {
    std::vector<SDL_Rect> whole;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < now.commands.size() && !grew; ++i) {
            const SDL_Rect& b = now.bounds[i];
            if (!now.wholeOnly[i] || b.w <= 0 || b.h <= 0) continue;
            const auto cuts = [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &b) && !contains(r, b); };
            const bool covered =
                std::any_of(whole.begin(), whole.end(), [&](const SDL_Rect& r) { return contains(r, b); });
            if (covered && std::none_of(whole.begin(), whole.end(), cuts)) continue;
            // A command held whole by one rectangle but cut by another still goes on: the later
            // clip would repaint just part of it.
            if (!covered && std::none_of(rects.begin(), rects.end(), cuts) &&
                std::none_of(whole.begin(), whole.end(), cuts))
                continue;
            SDL_Rect u = b;
            for (std::size_t j = 0; j < whole.size();) {
                if (SDL_HasIntersection(&whole[j], &u)) {
                    u = unite(u, whole[j]);
                    whole.erase(whole.begin() + static_cast<std::ptrdiff_t>(j));
                    // The grown union may reach rectangles that were already passed over, so the
                    // search starts again.
                    j = 0;
                } else {
                    ++j;
                }
            }
            whole.push_back(u);
            // The new rectangle may itself cut commands checked earlier, hence another pass.
            grew = true;
        }
    }
    return whole;
}

}  // namespace

std::vector<SDL_Rect> repaintRects(const DrawList& was, const DrawList& now, int width, int height) {
    // Between the equal head and tail, lists of equal length are compared
    // pairwise, others are changed as a whole.
    const std::size_t nw = was.commands.size(), nn = now.commands.size();
    std::size_t head = 0;
    while (head < nw && head < nn && DrawList::sameDrawing(was, head, now, head)) ++head;
    std::size_t tail = 0;
    // Stopping at the head keeps a command from counting twice. From A B C to A X B C, head is 1
    // and tail 2, leaving only X.
    while (tail < nw - head && tail < nn - head && DrawList::sameDrawing(was, nw - 1 - tail, now, nn - 1 - tail))
        ++tail;
    std::vector<SDL_Rect> rects;
    const auto add = [&rects](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    };
    if (nw - tail - head == nn - tail - head) {
        for (std::size_t i = head; i < nw - tail; ++i)
            if (!DrawList::sameDrawing(was, i, now, i)) {
                // The old place has to be cleared and the new one drawn.
                add(was.bounds[i]);
                add(now.bounds[i]);
            }
    } else {
        for (std::size_t i = head; i < nw - tail; ++i) add(was.bounds[i]);
        for (std::size_t i = head; i < nn - tail; ++i) add(now.bounds[i]);
    }
    // The slack is half a percent of the screen. At 1000 x 800 it is 4000 pixels: two 100 x 100
    // squares 30 apart merge (23000 against 24000), 50 apart they don't (25000).
    merge(rects, static_cast<long long>(width) * height / 200);
    const std::vector<SDL_Rect> whole = wholeRects(now, rects);
    rects.insert(rects.end(), whole.begin(), whole.end());
    return rects;
}

}  // namespace engine::sdl
