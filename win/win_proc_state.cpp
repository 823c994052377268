// State cells shared by the window procedures.
#include "win/win_proc_state.h"

namespace wolm {

int main_ready = 0;
int size_move_flag = 0;
int pending_activation = 0;
int alt_down = 0;
int external_program = 0;
int close_through_app = 1;
int ctl_event_mode = 1;
int arrow_press_count = 0;
int scroll_in_progress = 0;
int left_button_down = 0, right_button_down = 0;
int stored_value = 0;
int popup_menu_running = 0;
int menu_area = 0;

win_service_table win_services;

} // namespace wolm
