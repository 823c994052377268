#pragma once
// The row shading of list printouts: set by the statement below, read by
// the report generator when it prints detail, header and footer lines.

namespace wolm {

struct list_shading_settings {
    int band_height = 0;          // lines per band; 0 or less: no shading
    int first[3] = {0, 0, 0};     // red, green, blue of the first band
    int second[3] = {-1, -1, -1}; // any component below 0: no second band
    bool header = false;          // header lines are shaded too
    bool footer = false;          // footer lines are shaded too
};
extern list_shading_settings list_shading;

// Stores the shading: letters holding K or H (either case) shade the header
// lines, F the footer lines, an empty text both; other letters neither. 1.
int __prn_list_shading(const char* letters, int band_height, int red1, int green1, int blue1, int red2, int green2,
                       int blue2);

} // namespace wolm
