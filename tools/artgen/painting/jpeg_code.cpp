/*
 * Turns RGB pictures into JPEG bytes and back with libjpeg, a whole picture at a time in memory.
 * Decoding swaps in an error handler that jumps back out of the library, so a fatal error in the
 * data ends as an empty picture. Reading from disk only gathers the file's bytes and passes them
 * to that same decoding path.
 */
#include "tools/artgen/painting/jpeg_code.hpp"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>  // after <cstdio>: it needs FILE and size_t

#include "tools/artgen/painting/index.hpp"

namespace {

// A broken file must not end the generator (libjpeg's default error
// handler exits): the error jumps back to the caller, which reports it.
struct Error_Jump {
    // Must stay the first member: libjpeg hands back a pointer to it, and On_Error casts that to
    // the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf back;
};

[[noreturn]] void On_Error(j_common_ptr info) { std::longjmp(reinterpret_cast<Error_Jump*>(info->err)->back, 1); }

}  // namespace

std::vector<unsigned char> Encode_Jpeg(const Bg_Image& img, int quality) {
    std::vector<unsigned char> out;
    if (img.Width <= 0 || img.Height <= 0) return out;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory itself and grows it as needed, so
    // it has to be freed here with std::free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(img.Width);
    cinfo.image_height = static_cast<JDIMENSION>(img.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are packed without padding: at width 100, row 2 starts at byte 2 * 100 * 3 = 600.
        // The cast is there because libjpeg's row type is not const.
        JSAMPROW row = const_cast<JSAMPROW>(&img.Rgb[Idx(static_cast<int>(cinfo.next_scanline)) * Idx(img.Width) * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer's final address and size are set only by jpeg_finish_compress, so the copy comes
    // after it and before the free.
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

namespace {

// Only C structs live in this frame, so the jump back skips no destructor;
// the pixels go into the caller's vector.
bool Decode_Into(const unsigned char* bytes, size_t size, std::vector<uint8_t>* rgb, int* width, int* height) {
    jpeg_decompress_struct cinfo;
    Error_Jump err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = On_Error;
    // setjmp gives 0 when first passed and 1 when On_Error jumps here, so it must come before the
    // first libjpeg call that can fail.
    if (setjmp(err.back)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header picks a default output colour space, so this goes after it, and before
    // the start of decompression, which uses it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *width = static_cast<int>(cinfo.output_width);
    *height = static_cast<int>(cinfo.output_height);
    rgb->resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb->data() + static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

Bg_Image Decode_Jpeg(const std::vector<unsigned char>& bytes) {
    Bg_Image img;
    // A failure midway can leave a size and some rows in img, so a fresh empty picture is returned
    // instead.
    if (bytes.empty() || !Decode_Into(bytes.data(), bytes.size(), &img.Rgb, &img.Width, &img.Height)) return {};
    return img;
}

Bg_Image Read_Jpeg_File(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Decode_Jpeg(bytes);
}
