// libFuzzer target: any bytes as a JPEG file, decoded and made a DIB, then
// the picture of the DIB.
#include <cstddef>
#include <cstdint>

#include "plat/jpeg_decode.h"
#include "win/img_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    plat::jpeg_picture p;
    if (plat::jpeg_decode_memory(data, size, {}, p) != plat::jpeg_status::ok)
        return 0;
    wolm::dib_block dib;
    if (wolm::img_jpeg_to_dib(p, dib)) {
        plat::pixel_image picture;
        wolm::__img_dib_to_bitmap(&dib, picture, nullptr);
    }
    return 0;
}
