#include "app/receipts/receipt_image_path.h"

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/doc_copy.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"

namespace qz4 {

bool receipt_image_path(std::string& path)
{
    path.clear();
    const std::string image = field_trimmed(dd_abr, abr::rec_img_s);
    if (!image.empty() && !doc_is_plain_name(image)) {
        md_wait("Beleg " + md_number_text(field_number(dd_abr, abr::bel_kj)) + "/" +
                md_number_text(field_number(dd_abr, abr::bel_nr)) + ": das Rechnungs-Image \"" + image +
                "\" ist kein Dateiname im SCAN-Ordner und wird nicht verwendet.");
        return false;
    }
    path = trimmed(text_of(scan_dir)) + "\\" + image;
    return true;
}

} // namespace qz4
