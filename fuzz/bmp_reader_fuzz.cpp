// libFuzzer target: any bytes as a ".BMP" file, then the picture of the DIB.
#include <cstddef>
#include <cstdint>

#include "win/img_bmp_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wolm::dib_block dib;
    if (wolm::img_bmp_from_bytes(data, size, dib)) {
        plat::pixel_image picture;
        wolm::__img_dib_to_bitmap(&dib, picture, nullptr);
    }
    return 0;
}
