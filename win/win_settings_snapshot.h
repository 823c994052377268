#pragma once
// The configuration dialog's copy of the window settings it shows.
namespace wolm {

// Function-key slots of the key bar.
constexpr int keybar_slot_count = 24;

struct win_settings_copy {
    int no_config_file = 0;  // 1: no configuration file is known, nothing can be saved
    int rows = 0;            // main grid
    int columns = 0;
    int colour10[3] = {};    // GUI colour elements 10 and 11 (components, -1 = not set)
    int colour11[3] = {};
    int keybar_slots = 0;    // always keybar_slot_count
    int tab_header_font = 0; // font class of tab headers (TABCONTROL_HEADERFONT)
    int colour12[3] = {};
};

// Fills out with the settings in force. out must not be null.
void __win_settings_snapshot(win_settings_copy* out);

} // namespace wolm
