// Where PRINT sends its text in the running program: file channels through
// the channel layer, the screen through the character screen, the LPRINT
// channel to the printer layer's LPRINT job; without a printer the default
// printer writes the program's PDF file.
#include "app/main/app_main.h"
#include "app/main/pdf_printer_file.h"
#include "print/printer/prn_install.h"
#include "print/printer/prn_printers.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_table.h"
#include "runtime/con_screen.h"
#include "runtime/print_target.h"

namespace qz4 {

namespace {

int32_t channel_handle(int32_t channel)
{
    return wolm::ch_handle_of(channel);
}

int32_t write_text(int32_t handle, const char* bytes, int32_t n)
{
    return wolm::__ch_write_text(handle, bytes, n);
}

int32_t handle_column(int32_t handle)
{
    return wolm::ch_output_column(handle);
}

wolm::print_target_ops print_targets{};

} // namespace

int app_install_print_targets()
{
    print_targets.channel_handle = channel_handle;
    print_targets.printer_handle = wolm::prn_lprint_target;
    print_targets.write_text = write_text;
    print_targets.handle_column = handle_column;
    wolm::con_fill_print_target(print_targets);
    wolm::print_set_target(&print_targets);
    wolm::prn_default_pdf_file = app_pdf_printer_file;
    return 1;
}

} // namespace qz4
