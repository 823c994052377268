// JPEG decoding through libjpeg's decompression interface.
//
// The library reports errors through its error manager, whose error exit
// must not return. Ours formats the message and jumps back to the point
// set before the first library call; the decompressor is destroyed and
// the file closed on that path as on the normal one. A warning (data cut
// short, corrupt data the library would paper over) is taken as an error
// too: a damaged picture is refused, never shown half grey.
//
// Between setjmp and a possible longjmp only plain C objects of the
// library and the state record live in this frame, so the jump skips no
// destructor; the record is not held in registers (it is addressed).
#include "plat/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "plat/path.h"

namespace plat {
namespace {

struct error_manager {
    jpeg_error_mgr library;   // first, so the library's pointer is ours
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void error_exit(j_common_ptr cinfo)
{
    auto* e = reinterpret_cast<error_manager*>(cinfo->err);
    e->message[0] = 0;
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings (msg_level -1) end the decoding like errors; trace messages
// are dropped.
void emit_message(j_common_ptr cinfo, int msg_level)
{
    if (msg_level < 0)
        error_exit(cinfo);
}

struct decode_state {
    jpeg_decompress_struct cinfo;
    error_manager err;
    std::FILE* file = nullptr;
    bool created = false;
};

jpeg_colours colours_of(J_COLOR_SPACE space, bool quantised)
{
    if (quantised)
        return jpeg_colours::indexed;
    switch (space) {
    case JCS_GRAYSCALE: return jpeg_colours::grey;
    case JCS_CMYK: return jpeg_colours::cmyk;
    default: return jpeg_colours::rgb;
    }
}

// The decoding proper; the state lives in the caller's frame.
jpeg_status run(decode_state& s, const jpeg_options& options, jpeg_picture& out, const std::uint8_t* data,
                std::size_t size)
{
    s.cinfo.err = jpeg_std_error(&s.err.library);
    s.err.library.error_exit = error_exit;
    s.err.library.emit_message = emit_message;
    if (setjmp(s.err.jump)) {
        out.message = s.err.message;
        return jpeg_status::library;
    }
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    if (s.file)
        jpeg_stdio_src(&s.cinfo, s.file);
    else
        jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s.cinfo, TRUE);

    s.cinfo.dct_method = JDCT_IFAST;
    s.cinfo.do_fancy_upsampling = FALSE;
    s.cinfo.quantize_colors = FALSE;
    s.cinfo.dither_mode = JDITHER_FS;
    s.cinfo.two_pass_quantize = FALSE;
    bool reduce = options.reduce;
    out.grey_picture = s.cinfo.out_color_space == JCS_GRAYSCALE;
    if (options.grey && s.cinfo.out_color_space != JCS_CMYK) {
        reduce = false;
        s.cinfo.out_color_space = JCS_GRAYSCALE;
    }
    if (reduce && !out.grey_picture && s.cinfo.out_color_space != JCS_CMYK) {
        s.cinfo.quantize_colors = TRUE;
        s.cinfo.desired_number_of_colors = 256;
        s.cinfo.two_pass_quantize = TRUE;
    }
    if (s.cinfo.jpeg_color_space == JCS_GRAYSCALE)
        s.cinfo.out_color_space = JCS_GRAYSCALE;

    jpeg_calc_output_dimensions(&s.cinfo);
    const std::uint64_t pixels = static_cast<std::uint64_t>(s.cinfo.output_width) * s.cinfo.output_height;
    if (pixels == 0 || pixels > jpeg_pixel_limit)
        return jpeg_status::too_large;

    jpeg_start_decompress(&s.cinfo);
    out.width = static_cast<int>(s.cinfo.output_width);
    out.height = static_cast<int>(s.cinfo.output_height);
    out.components = s.cinfo.output_components;
    out.colours = colours_of(s.cinfo.out_color_space, s.cinfo.quantize_colors != FALSE);
    out.density_x = s.cinfo.X_density;
    out.density_y = s.cinfo.Y_density;
    if (s.cinfo.quantize_colors && s.cinfo.colormap) {
        out.colormap_size = s.cinfo.actual_number_of_colors;
        out.colormap.assign(static_cast<std::size_t>(out.colormap_size) * 3, 0);
        const int planes = s.cinfo.out_color_components;
        for (int i = 0; i < out.colormap_size; ++i)
            for (int c = 0; c < 3; ++c)
                out.colormap[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(c)] =
                    s.cinfo.colormap[planes == 1 ? 0 : c][i];
    }
    const std::size_t row_bytes = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.components);
    out.rows.assign(row_bytes * static_cast<std::size_t>(out.height), 0);
    JSAMPARRAY line = (*s.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_IMAGE,
                                                   static_cast<JDIMENSION>(row_bytes), 1);
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        const std::size_t y = s.cinfo.output_scanline;
        if (jpeg_read_scanlines(&s.cinfo, line, 1) != 1)
            break;
        std::memcpy(out.rows.data() + y * row_bytes, line[0], row_bytes);
    }
    jpeg_finish_decompress(&s.cinfo);
    return jpeg_status::ok;
}

jpeg_status decode(std::FILE* file, const std::uint8_t* data, std::size_t size, const jpeg_options& options,
                   jpeg_picture& out)
{
    out = jpeg_picture{};
    decode_state s;
    s.file = file;
    const jpeg_status status = run(s, options, out, data, size);
    if (s.created)
        jpeg_destroy_decompress(&s.cinfo);
    if (s.file)
        std::fclose(s.file);
    if (status != jpeg_status::ok) {
        std::string message = std::move(out.message);
        out = jpeg_picture{};
        out.message = std::move(message);
    }
    return status;
}

} // namespace

jpeg_status jpeg_decode_file(const std::string& path, const jpeg_options& options, jpeg_picture& out)
{
    std::FILE* f = std::fopen(native_path(path).c_str(), "rb");
    if (!f) {
        out = jpeg_picture{};
        return jpeg_status::cannot_open;
    }
    return decode(f, nullptr, 0, options, out);
}

jpeg_status jpeg_decode_memory(const std::uint8_t* data, std::size_t size, const jpeg_options& options,
                               jpeg_picture& out)
{
    return decode(nullptr, data, size, options, out);
}

} // namespace plat
