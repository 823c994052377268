/*
 * Turns the image name stored in the current receipt into a path in the scan folder and opens that
 * document. Opening asks the path function first, so a name that is not a plain file name is
 * reported and nothing is opened. An empty name has to be caught before that, because the path
 * function accepts it and returns the bare folder.
 */
#include "app/receipts/receipt_image_path.h"

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/doc_copy.h"
#include "app/frame/md_documents.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

std::string receipt_key()
{
    return md_number_text(field_number(dd_abr, abr::bel_kj)) + "/" + md_number_text(field_number(dd_abr, abr::bel_nr));
}

} // namespace

bool receipt_image_path(std::string& path)
{
    path.clear();
    const std::string image = field_trimmed(dd_abr, abr::rec_img_s);
    if (!image.empty() && !doc_is_plain_name(image)) {
        md_wait("Beleg " + receipt_key() + ": das Rechnungs-Image \"" + image +
                "\" ist kein Dateiname im SCAN-Ordner und wird nicht verwendet.");
        return false;
    }
    // The folder text is trimmed so that no padding ends up before the separator.
    path = trimmed(text_of(scan_dir)) + "\\" + image;
    return true;
}

void receipt_open_image()
{
    if (field_trimmed(dd_abr, abr::rec_img_s).empty()) {
        md_wait("Beleg " + receipt_key() + ": kein Rechnungs-Image verknüpft."_cp850);
        return;
    }
    std::string path;
    if (receipt_image_path(path))
        md_open_document(path);
}

} // namespace qz4
