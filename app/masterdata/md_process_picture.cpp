// The master-data process picture.
#include "app/masterdata/md_process_picture.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"
#include "win/picture_items.h"
#include "win/win_close.h"
#include "win/win_open.h"

namespace qz4 {

using namespace wolm::literals;

// The title and the key's text speak of the master-data process, and so
// does the picture shown.
const char* const md_process_picture_name = "qz4-stammdaten-prozess.bmp";

int md_show_process_picture()
{
    wolm::__win_open(1, 2, 15, 93, 2, 2, "Stammdaten-Prozess", 0);
    int result = 0;
    {
        const wolm::pool_frame frame;
        result = wolm::__win_show_picture(1, 1, 14, 92, 1, 0, wolm::__str_temp(md_process_picture_name));
    }
    if (result != 0)
        md_wait("Bild <"_cp850 + std::string(md_process_picture_name) + "> kann nicht angezeigt werden (Fehler " +
                std::to_string(result) + ")");
    else
        md_wait("Schließen"_cp850);
    wolm::__win_close(1);
    return 1;
}

} // namespace qz4
