#pragma once
// The strokes of the line-drawing characters of code page 850 (179 to 218)
// and of the check mark (251): one table for the character screen and the
// printer, so that frames look alike wherever they are drawn.
//
// Each character is one to eight straight strokes inside its cell: single
// lines on the cell's middle lines, double lines s either side of them.
// Arms that meet a neighbour's reach the cell's edge, so rows and columns
// of such characters join without gaps.
namespace wolm {

struct box_segment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drawn from (x1, y1) to (x2, y2)
};

constexpr int box_max_segments = 8;

// The segments of character c in the cell with its top left at (x, y),
// w wide and h high, y growing downwards. s is the distance of a double
// line's strokes from the middle line and i the inset of strokes that start
// at the cell's top or left: 20 and 0 on a printer (twips), p and p - 1 in
// pixels drawn with a pen p pixels wide. Returns the number of segments
// written to out, 0 for a character that is not drawn as lines.
int gr_box_segments(unsigned char c, int x, int y, int w, int h, int s, int i,
                      box_segment out[box_max_segments]);

// 1 for the characters gr_box_segments draws, else 0.
int gr_is_stroke_char(unsigned char c);

} // namespace wolm
