#pragma once
// The public fee schedules GOÄ (physicians) and GOZ (dentists) as price
// lists of the service type "LEAKV": the GOÄ is the list "GOA" of the price
// kind "AB", the GOZ the list "GOZ" of the kind "ZB". Their positions live
// in PREIS, their price periods in PREISZ under the same four key fields,
// the GOÄ's position texts in PREIST under the same type, kind and list
// (UTYP$). The point-value table (INFO type "PUWER") keeps the point value
// of each schedule by valid-from date in euros per point.
//
// The import files (";" between columns, the first line a header):
//
//   GOÄ  column 1 section, 2 sub-number, 3 schedule number (empty: more text
//        for the current number), 4 text, 5 points; each line converted by
//        the import fix-up (Windows code page, routine 514)
//   GOZ  column 1 schedule number (empty: the line is not imported), 4 text,
//        5 points; read as it stands
//
// An import reads and checks the whole file first (import_file.h): points
// must be a whole number of at most 8 digits, and a number, text, section or
// sub-number longer than the field that keeps it is refused, not cut. Only
// a sound file is written.
#include <cstdint>
#include <string>
#include <vector>

namespace qz4 {

struct fee_schedule {
    const char* kind;            // PREIS.TYP$ / PREISZ.TYP$
    const char* list;            // PREIS.VERTRAG$ / PREISZ.VERTRAG$
    int32_t valid_from;          // G.AB of the imported period
    int64_t point_value;         // PUW: cents per point, millionths
    const char* marker;          // ERF.SB$ of imported positions
    bool converted;              // lines go through the import fix-up
    bool with_texts;             // position texts go to PREIST
    const char* table;           // code of the point-value table (INFO.UTYP$)
};

extern const fee_schedule goa_schedule;
extern const fee_schedule goz_schedule;
// "LEAKV", the service type of both lists.
extern const char* const fee_schedule_type;

// The schedule of a point-value table code ("GOÄ", "GOZ", trailing blanks
// ignored); null for any other.
const fee_schedule* fee_schedule_of_table(const std::string& table);

// One schedule number of an import file.
struct fee_position {
    std::string number;   // column as read (at most 10 characters before its trailing blanks)
    std::string text;     // PREIS.BEZ$ as read
    int64_t points = 0;
};

// One text group of the GOÄ: the text lines from a line whose number
// differs from the current one up to the next such line, each line's text
// followed by CR LF; id is the data line (from 1) at which it begins.
struct fee_text_group {
    int id = 0;
    std::string number;       // the current number (PREIS.POS$) when the group ends
    std::string section;      // column 1 of its first line
    std::string number_text;  // column 2 of its first line, trailing blanks cut
    std::string text;
};

struct fee_schedule_file {
    std::vector<fee_position> positions;   // in file order (a repeated number twice)
    std::vector<fee_text_group> groups;    // only groups with text
    int data_lines = 0;
};

// Reads and checks the import file of the schedule (name: trailing blanks
// cut). false after the message of the fault (nothing is to be written).
bool read_fee_schedule(const fee_schedule& schedule, const std::string& name, fee_schedule_file& file);

// Writes the positions read, each with its price period (the position's
// earlier periods closed); the message line counts them. The number of
// failed writes (shown as it happened); the first ends the writing.
int write_fee_positions(const fee_schedule& schedule, const fee_schedule_file& file);

// Writes the text groups read (the GOÄ's), which replace every text stored
// for the list; nothing for a schedule without texts. The number of failed
// writes and deletes (shown as it happened); the first ends the writing.
int write_fee_texts(const fee_schedule& schedule, const fee_schedule_file& file);

// The pieces of a text group as PREIST stores them: up to 100 characters
// each; after each piece the rest loses its trailing blanks, and a rest of
// blanks only is dropped.
std::vector<std::string> fee_text_pieces(std::string text);

} // namespace qz4
