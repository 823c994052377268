/*
 * Holds the printer layer's shared variables. Their start values stand here and again in
 * prn_state_reset, so change both together.
 */
#include "print/printer/prn_state.h"

namespace wolm {

std::string printer_name = "prn";
std::string printer_name_string = "prn";
int lprint_handle = -1;
int rec_fd = -1;
int rec_active = 0;
std::string rec_temp_name;
int replay_active = 0;
int preview_active = 0;
int raster_columns = 80;
int raster_rows = 72;
int raster_rest_x = 0;
int raster_rest_y = 0;
int raster_fixed = 1;
int raster_computed = 0;
print_service_hooks print_services;

void prn_state_reset()
{
    // Handles are only forgotten, so close the job and recorder first. print_services is left
    // alone: installed hooks survive a reset.
    printer_name = "prn";
    printer_name_string = "prn";
    lprint_handle = -1;
    rec_fd = -1;
    rec_active = 0;
    rec_temp_name.clear();
    replay_active = 0;
    preview_active = 0;
    raster_columns = 80;
    raster_rows = 72;
    raster_rest_x = 0;
    raster_rest_y = 0;
    raster_fixed = 1;
    raster_computed = 0;
}

} // namespace wolm
