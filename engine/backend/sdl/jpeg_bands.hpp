#pragma once
// JpegBands: a JPEG decoded a band of rows at a time, straight into the
// renderers' common format (ARGB8888), so that a host without helper
// threads can spread a large picture over several short steps.
//
//   JpegBands jpeg(std::move(fileBytes));
//   if (!jpeg.start()) { ... }            // not a JPEG, or broken: say so
//   while (!jpeg.done()) jpeg.rows(64);   // one band per step
//   DecodedImage d = jpeg.take();         // opaque; null surface on error
//
// The bytes are kept for as long as the decoding runs. A file broken in the
// middle ends the decoding (done() is true) and take() gives no picture.
#include <memory>
#include <string>

#include "engine/backend/sdl/image_loader.hpp"

namespace engine::sdl {

class JpegBands {
public:
    explicit JpegBands(std::string bytes);
    ~JpegBands();
    JpegBands(const JpegBands&) = delete;
    JpegBands& operator=(const JpegBands&) = delete;

    /// True when the bytes start like a JPEG (the only files decoded so).
    static bool isJpeg(const std::string& bytes);

    /// Reads the header and makes the picture; false (SDL's error set) when
    /// the file is not a readable JPEG or the picture cannot be made.
    bool start();
    /// Decodes up to `count` more rows; false once the decoding failed.
    bool rows(int count);
    bool done() const;
    /// The picture once done (null on error); the decoder is finished with.
    DecodedImage take();

private:
    struct State;
    std::string bytes_;
    std::unique_ptr<State> state_;
};

}  // namespace engine::sdl
