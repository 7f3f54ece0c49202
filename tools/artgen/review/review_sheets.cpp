// The review sheets: per level the player's view (the picture as the game
// draws it), the sheet with every item outlined and named, and the figures
// of how well the level hides its items.
#include <cairo/cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/levels/level_background.hpp"
#include "tools/artgen/levels/level_loop.hpp"
#include "tools/artgen/levels/player_view.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/jpeg_code.hpp"
#include "tools/artgen/review/hue_pairs.hpp"
#include "tools/artgen/review/review_figures.hpp"
#include "tools/artgen/review/stand_out.hpp"
#include "tools/artgen/scenes/clutter.hpp"
#include "tools/artgen/scenes/scene.hpp"

namespace {

// Outline colours that stay readable on any picture.
const double REVIEW_COLOURS[10][3] = {
    {1, 0.2, 0.2}, {1, 0.6, 0},   {1, 1, 0},     {0.2, 1, 0.2}, {0, 1, 1},
    {0.3, 0.5, 1}, {0.8, 0.3, 1}, {1, 0.3, 0.8}, {1, 1, 1},     {0.6, 1, 0.6},
};

// x and y are the left end of the text's baseline.
void Label(cairo_t* cr, double x, double y, const std::string& text, const double* col) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Keeps the text and its backing inside the picture. The clamp needs text at least 10 pixels
    // narrower than the picture, or its lower bound would exceed the upper one.
    x = std::clamp(x, 2.0, BG_W - e.x_advance - 8);
    // An item at the top edge gets its label pushed down into its own box: with Y0 = 3 the caller
    // asks for -1 and gets 18.
    y = std::clamp(y, 18.0, BG_H - 4.0);
    // The dark backing goes down before the text, which it would otherwise cover; it reaches from
    // 15 above the baseline to 5 below it.
    cairo_rectangle(cr, x - 3, y - 15, e.x_advance + 6, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, col[0], col[1], col[2]);
    cairo_show_text(cr, text.c_str());
}

// The mean of the two middle values for an even count, 0 for an empty list.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The figures over every box of every level at once (not the median of the
// levels' medians): gap median, size median and the share on plain ground.
std::string Overall_Figures_Line(const std::vector<Review_Figures>& figures,
                                 const std::vector<std::vector<Review_Box>>& items,
                                 const std::vector<std::vector<Review_Box>>& clutter) {
    struct Pool {
        std::vector<double> gaps, sizes;
        int plain = 0;
    } it, cl;
    // Sizes are worked out again from the boxes, because the group figures keep only their median
    // and minimum. Plain boxes are recounted from the densities in the same way, so a level weighs
    // in by its number of boxes.
    auto add = [](Pool& p, const Review_Group_Figures& g, const std::vector<Review_Box>& boxes) {
        p.gaps.insert(p.gaps.end(), g.Gaps.begin(), g.Gaps.end());
        for (const Review_Box& b : boxes) p.sizes.push_back(std::max(b.X1 - b.X0, b.Y1 - b.Y0));
        for (double d : g.Densities) p.plain += d < REVIEW_PLAIN_DENSITY;
    };
    for (size_t n = 0; n < figures.size(); ++n) {
        add(it, figures[n].Items, items[n]);
        add(cl, figures[n].Clutter, clutter[n]);
    }
    auto share = [](const Pool& p) {
        // Gaps holds one entry per box, so its size serves as the box count.
        return p.gaps.empty() ? 0.0 : 100.0 * p.plain / static_cast<double>(p.gaps.size());
    };
    char line[256];
    std::snprintf(line, sizeof line,
                  "  all | items %zu: gap median %.1f  size median %.0f  plain %.0f%% | clutter %zu (%.0f a level): "
                  "gap median %.1f  size median %.0f  plain %.0f%%",
                  it.gaps.size(), Median(it.gaps), Median(it.sizes), share(it), cl.gaps.size(),
                  figures.empty() ? 0.0 : static_cast<double>(cl.gaps.size()) / static_cast<double>(figures.size()),
                  Median(cl.gaps), Median(cl.sizes), share(cl));
    return line;
}

}  // namespace

namespace {

/// An item image as the game loads it; empty when the file is missing.
Item_Art_Image Read_Item_Png(const std::string& path) {
    Item_Art_Image img;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not null, so the status is tested
    // before anything is read and the surface can be destroyed on either path. Any format but
    // ARGB32 also leaves the image empty, which the caller recognises by its zero width.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(s);
        img.Width = cairo_image_surface_get_width(s);
        img.Height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        img.Pixels.resize(Idx(img.Width) * Idx(img.Height));
        for (int y = 0; y < img.Height; ++y) {
            // Rows in the surface are stride bytes apart, which may be more than the width needs,
            // while Pixels is packed without gaps; hence the copy row by row.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            std::copy(row, row + img.Width, img.Pixels.begin() + static_cast<long>(y) * img.Width);
        }
    }
    cairo_surface_destroy(s);
    return img;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* Surface_Of(const Bg_Image& picture) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.Width, picture.Height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const uint8_t* in = &picture.Rgb[Idx(y) * Idx(picture.Width) * 3];
        // RGB24 keeps a pixel in one 32-bit word with red above green above blue: 255, 128, 0
        // becomes 0xFFFF8000. The top byte is unused by the format.
        for (int x = 0; x < picture.Width; ++x)
            row[x] = 0xFF000000u | (uint32_t{in[3 * x]} << 16) | (uint32_t{in[3 * x + 1]} << 8) | in[3 * x + 2];
    }
    // The pixels were written behind cairo's back, so it must be told before it draws on the
    // surface or saves it.
    cairo_surface_mark_dirty(s);
    return s;
}

/// The stand-out figures over a group of levels, every item pooled.
std::string Stand_Out_Pool_Line(const char* what, const std::vector<Stand_Out_Figures>& figures, int first, int last) {
    std::vector<Stand_Out> items;
    std::vector<double> clutter;
    // Levels count from 1 and last is included, while the vector starts at 0.
    for (int n = first; n <= last; ++n) {
        const Stand_Out_Figures& f = figures[Idx(n - 1)];
        items.insert(items.end(), f.Items.begin(), f.Items.end());
        // Clutter has one score per level, already a median, so the line shows the median of those
        // and not a pool of single pieces. Summarise_Stand_Out leaves Clutter_Score alone, which
        // is why it is handled apart from the items.
        clutter.push_back(f.Clutter_Score);
    }
    Stand_Out_Figures pool;
    Summarise_Stand_Out(items, pool);
    char line[200];
    std::snprintf(line, sizeof line,
                  "%-8s | stand-out %3.0f | edges %3.0f sharp %3.0f contrast %3.0f | >90 %3.0f%% | clutter %3.0f", what,
                  pool.Score, pool.Edges, pool.Sharpness, pool.Contrast, 100.0 * pool.Over_90, Median(clutter));
    return line;
}

bool Write_Text(const std::filesystem::path& path, const std::string& text) {
    FILE* f = std::fopen(path.string().c_str(), "wb");
    bool ok = f && std::fputs(text.c_str(), f) >= 0;
    // Buffered text may reach the disk only on closing, so a full disk can show up here first. The
    // file is closed even when fputs failed.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
    return ok;
}

}  // namespace

// Per level: the player's view (the background as the game loads it, with
// the item images over it), the review sheet (items outlined and named) and
// a line of figures, collected in figures.txt, and the stand-out figures of
// the player's view with the pairs of items that differ by hue alone, per
// level and per bunch, in stand_out.txt.
bool Generate_Review_Sheets(const Artgen_Context& ctx, const std::string& dir,
                            std::vector<Stand_Out_Figures>* stand_out_of) {
    // Without the generated pictures there is nothing to review: fifty views
    // of nothing would pass for a result.
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (int k = 0; k <= ITEMS_PER_LEVEL; ++k) {
            // k = 0 stands for the level's background, 1 to ITEMS_PER_LEVEL for its items.
            // Checking all files before the folder is created means a refused run leaves nothing
            // behind.
            const std::string file =
                (std::filesystem::path(ctx.out_dir) / (k ? Level_Item_File(n, k) : Level_Bg_File(n))).string();
            if (!std::filesystem::is_regular_file(file)) {
                std::fprintf(stderr,
                             "artgen: --review needs the generated assets in %s (%s is missing): run artgen %s "
                             "first\n",
                             ctx.out_dir.c_str(), file.c_str(), ctx.out_dir.c_str());
                return false;
            }
        }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code is tested instead of the return value, which is also false when the folder
    // already exists.
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create review folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    // Guards ok and the error output, so that callbacks for different levels may complain at the
    // same time.
    std::mutex log;
    bool ok = true;
    // Every result vector has its full size from the start, and the callback for level n writes
    // only slot n - 1. That needs no lock, and the tables come out in level order whichever level
    // finishes first.
    std::vector<std::string> lines(LEVEL_COUNT), stand_out_lines(LEVEL_COUNT);
    std::vector<Review_Figures> figures(LEVEL_COUNT);
    std::vector<Stand_Out_Figures> stand_out(LEVEL_COUNT);
    std::vector<std::vector<Review_Box>> item_boxes_of(LEVEL_COUNT), clutter_boxes_of(LEVEL_COUNT);
    // Records the failure without stopping the run, so one run reports the problems of all levels;
    // ok is looked at once the loop is over.
    auto complain = [&](const std::string& text) {
        std::lock_guard<std::mutex> lock(log);
        std::fprintf(stderr, "artgen: %s\n", text.c_str());
        ok = false;
    };
    // The pattern must take exactly one int, the level number.
    auto write = [&](cairo_surface_t* s, const char* pattern, int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        std::string out = (std::filesystem::path(dir) / name).string();
        if (cairo_surface_write_to_png(s, out.c_str()) != CAIRO_STATUS_SUCCESS) complain("cannot write " + out);
    };
    For_Each_Level(ctx, "review", [&](int n) {
        const Level_Entry* e = Level_Catalogue(n);
        const std::string bg_path = (std::filesystem::path(ctx.out_dir) / Level_Bg_File(n)).string();
        const Bg_Image background = Read_Jpeg_File(bg_path);
        // The bands and labels below are placed by BG_W and BG_H, so another size cannot be used.
        // The level's slots stay empty, which does no harm because ok is now false and the tables
        // are not built.
        if (background.Width != BG_W || background.Height != BG_H) {
            complain(bg_path + " is not a 1024 x 768 JPEG");
            return;
        }
        const std::vector<Clutter_Item> boxes = Level_Item_Boxes(n);  // for an image that cannot be read
        std::vector<Item_Art_Image> images;
        std::vector<Review_Box> items;
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            const std::string file = (std::filesystem::path(ctx.out_dir) / Level_Item_File(n, k)).string();
            Item_Art_Image img = Read_Item_Png(file);
            const Bg_Rect& b = boxes[Idx(k - 1)].Box;
            Review_Box box{b.X0, b.Y0, b.X1, b.Y1};
            if (img.Width > 0) {
                // The outlined and measured box is the rectangle the image really covers, not the
                // planned one: a 60 x 40 image placed at 100, 50 gives 100, 50 to 160, 90. The
                // scale of 1 matches the one given to Compose_Player_View.
                const Pixel_Spot at = Item_Top_Left(n, k, img.Width, img.Height, 1);
                box = {static_cast<double>(at.X), static_cast<double>(at.Y), static_cast<double>(at.X + img.Width),
                       static_cast<double>(at.Y + img.Height)};
            } else {
                complain(file + " is not a PNG image");
            }
            // An unreadable image is added too, with its planned box, so that entry k - 1 of both
            // lists stays item k.
            images.push_back(std::move(img));
            items.push_back(box);
        }
        const Bg_Image view = Compose_Player_View(background, n, images, 1);
        cairo_surface_t* surface = Surface_Of(view);
        // Has to be saved before the drawing below, which goes onto the same surface.
        write(surface, "player_level_%02d.png", n);
        // The review sheet: the play screen's strips as a dim band, so
        // covered parts show, and every item outlined and named.
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_rectangle(cr, 0, 0, BG_W, BG_VISIBLE_TOP);
        // Both bands form one path, so a single fill darkens them.
        cairo_rectangle(cr, 0, BG_VISIBLE_BOTTOM, BG_W, BG_H - BG_VISIBLE_BOTTOM);
        cairo_fill(cr);
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            const Review_Box& d = items[Idx(k - 1)];
            // The colour table has ten rows, so ITEMS_PER_LEVEL must not exceed ten.
            const double* col = REVIEW_COLOURS[k - 1];
            cairo_set_source_rgb(cr, col[0], col[1], col[2]);
            cairo_set_line_width(cr, 2.5);
            cairo_rectangle(cr, d.X0, d.Y0, d.X1 - d.X0, d.Y1 - d.Y0);
            cairo_stroke(cr);
            char text[96];
            // A long name is cut to fit the buffer. The label sits 4 pixels above the outline
            // unless Label has to move it.
            std::snprintf(text, sizeof text, "%d %s", k, e->Items[k - 1].Display_Name);
            Label(cr, d.X0, d.Y0 - 4, text, col);
        }
        cairo_destroy(cr);
        write(surface, "review_level_%02d.png", n);
        cairo_surface_destroy(surface);
        std::vector<Review_Box> clutter;
        for (const Decoy& d : Plan_Decoys(n)) clutter.push_back({d.Box.X0, d.Box.Y0, d.Box.X1, d.Box.Y1});
        const size_t at = Idx(n - 1);
        // Taken on the background without items: an item drawn into the picture would add its own
        // edges to the rings of boxes close to it.
        figures[at] = Measure_Review_Figures(background, items, clutter);
        lines[at] = Format_Review_Figures(n, figures[at]);
        // Uses the composed view instead, because here the item's own pixels are what is ranked.
        stand_out[at] = Measure_Level_Stand_Out(view, items, clutter);
        stand_out_lines[at] = Format_Stand_Out(n, stand_out[at]) + " | hue only:";
        const std::vector<Hue_Pair> pairs = Hue_Only_Pairs(n);
        // A and B are item numbers counted from 1.
        for (const Hue_Pair& p : pairs)
            stand_out_lines[at] +=
                " " + std::string(e->Items[p.A - 1].Display_Name) + "~" + e->Items[p.B - 1].Display_Name;
        if (pairs.empty()) stand_out_lines[at] += " none";
        // The boxes are moved out only now, after the last measurement that reads them; the
        // overall line needs them once all levels are done.
        item_boxes_of[at] = std::move(items);
        clutter_boxes_of[at] = std::move(clutter);
    });
    // After any failure no table is printed or written, but the PNG sheets already saved stay in
    // the folder.
    if (!ok) return false;
    std::string table = Review_Figures_Heading() + "\n";
    for (const std::string& l : lines) table += l + "\n";
    table += Overall_Figures_Line(figures, item_boxes_of, clutter_boxes_of) + "\n";
    std::fputs(table.c_str(), stdout);
    std::string so;
    for (const std::string& l : stand_out_lines) so += l + "\n";
    // A bunch is ten levels in a row: b = 2 covers levels 21 to 30. The division drops a
    // remainder, so levels past the last full ten would count only in the "all" line.
    for (int b = 0; b < LEVEL_COUNT / 10; ++b) {
        char what[16];
        std::snprintf(what, sizeof what, "bunch %d", b + 1);
        so += Stand_Out_Pool_Line(what, stand_out, b * 10 + 1, b * 10 + 10) + "\n";
    }
    so += Stand_Out_Pool_Line("all", stand_out, 1, LEVEL_COUNT) + "\n";
    std::fputs(so.c_str(), stdout);
    // Filled before the text files are written, so the caller has the figures even when writing
    // fails.
    if (stand_out_of) *stand_out_of = stand_out;
    // If figures.txt cannot be written, stand_out.txt is not attempted.
    const bool written = Write_Text(std::filesystem::path(dir) / "figures.txt", table) &&
                         Write_Text(std::filesystem::path(dir) / "stand_out.txt", so);
    return written;
}
