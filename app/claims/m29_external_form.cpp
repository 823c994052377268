// The external claim form (860): the aid office's own form, linked to the
// entitled person's aid-rate record and kept in the claim export folder,
// is opened for the user to fill in (it reads the claim data file) and to
// save as PDF beside it; that PDF goes with the claim. And the copy of
// this run's form into the billing's folder of documents.
#include <cstdint>
#include <string>

#include "app/claims/m22_billing.h"
#include "app/claims/m29_mail.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/md_documents.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"
#include "runtime/file_ops.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj claim_attachment_name;

namespace {

std::string in_export_folder(const std::string& name) { return trimmed(text_of(fixed_temp_dir)) + "\\" + name; }

bool file_exists(const std::string& path)
{
    const wolm::pool_frame frame;
    int64_t size = -1;
    wolm::__sys_file_size_stat(wolm::__str_temp(path.c_str()), &size);
    return size >= 0;
}

} // namespace

int m29_open_external_form()
{
    const std::string form = field_trimmed(dd_bhsatz, bhsatz::ant_vordr_s);
    const std::size_t doc = form.find(".doc");
    const std::string pdf = (doc == std::string::npos ? form : form.substr(0, doc)) + ".pdf";
    {
        const wolm::pool_frame frame;
        wolm::__sys_kill(in_export_folder(pdf).c_str(), wolm::temp_pool.pool_index);
    }
    // The form's program runs beside this one and nothing else waits for
    // it: the PDF is looked for when the user says the form is done.
    if (md_open_document(in_export_folder(form)) == 0)
        md_wait("Bitte das Antragsformular ausfüllen und als PDF speichern, danach mit <RETURN> fortfahren."_cp850);
    set_text(claim_attachment_name, file_exists(in_export_folder(pdf)) ? pdf : form);
    return 1;
}

void m29_copy_claim_form()
{
    const std::string name = trimmed(text_of(claim_attachment_name));
    const std::string folder = trimmed(text_of(claim_folder));
    // Without the billing's folder there is nowhere to file the form.
    if (name.empty() || folder.empty())
        return;
    const wolm::pool_frame frame;
    int32_t result = 0;
    wolm::__sys_copy_file(wolm::__str_temp(in_export_folder(name).c_str()), wolm::__str_temp((folder + name).c_str()),
                          &result);
}

} // namespace qz4
