#pragma once
// The code tables: catalogues of up to five levels, one data file per level
// (TYP1 file 12, TYP2 7, TYP3 9, TYP4 23, TYP5 24). An entry of level n is
// addressed by the codes of its n - 1 ancestors and its own code; codes of
// levels 1-3 are 5 characters, of levels 4 and 5 10, blank-padded (a
// longer code is cut). Keys ignore letter case. The engine keeps no link
// between the levels: an entry may exist without its parent.
//
// The writers work on the level's record variables (TYP1.TYP1$ .. TYP5.
// ERF.SB$) as the caller filled them: they keep the record as text in
// saved_record_text, READ the file by key 1 (outcome not tested: a found
// record counts as read, which the rewrite needs), put the caller's values
// back and WRITE: a new key is inserted, an existing one replaced. A failed
// WRITE shows the level's message (waiting for RETURN) and the caller goes
// on; the record variables keep the caller's values either way. None of
// them touches the navigation variables.
//
//   routine  writer              stamp (ERF.DAT today, ERF.SB$ user)  message on failure
//   929      app_write_typ1      no                                  "Fehler bei write typ1"
//   925      app_write_typ2      no                                  "Fehler bei write typ2"
//   778      app_write_typ3      yes                                 "Fehler bei write typ3"
//   776      app_write_typ4      yes                                 "Fehler c, s bei write <typ4>!"
//   692      app_write_typ5      yes                                 "Fehler c, s bei write <typ5>!"
//   823      typ1_write_entry    yes                                 "Fehler bei write typ1"
//   558      typ2_write_entry    yes                                 "Fehler c, s bei write typ2"
#include <string>
#include <vector>

namespace qz4 {

// The data file of code level 1..5; 0 for any other level.
int code_table_file(int level);

// Routines 929, 925, 778, 776, 692 (the level writers), 823 and 558 (the
// stamping writers of levels 1 and 2). Each 1.
int app_write_typ1();
int app_write_typ2();
int app_write_typ3();
int app_write_typ4();
int app_write_typ5();
int typ1_write_entry();
int typ2_write_entry();

// Every failed WRITE of the writers above raises code_write_failures; so
// does the set-up for its own writes (it reports what failed at its end).
// Never reset: a run counts what it failed as the difference.
struct code_write_tally {
    int code_write_failures = 0;
};
extern code_write_tally code_writes;

// Stores the current record of any data file as the writers do (save,
// READ by key 1, restore, WRITE), without stamp or message. true when the
// WRITE succeeded; the status pair tells otherwise.
bool write_with_reread(int file);

// Sets the level's stamp: ERF.DAT today, ERF.SB$ the given writer.
void code_entry_stamp(int level, const std::string& writer);

// Fills the record variables of the level: the codes (ancestors first, the
// entry's own last; missing ones blank) and the text. The stamp fields are
// left as they are.
void code_entry_set(int level, const std::vector<std::string>& codes, const std::string& text);

// Reads the entry the key fields of the level's record variables address.
// true when found (the variables then hold it); false leaves them as they
// were (callers clear them with app_init_record).
bool code_entry_read(int level);

// Counts the records of file from the key built from its record variables
// on (START on key 1), while their key 1 begins with the first
// prefix_length characters of that key. The record variables are left on
// the last record read.
int records_under_prefix(int file, int prefix_length);

// The children of an entry: the records of level child_level (2..5) whose
// ancestor codes equal parents (child_level - 1 codes, each cut or padded
// to its width, compared without case), in key order. The child level's
// record variables are left on the last record read.
int code_children_count(int child_level, const std::vector<std::string>& parents);
// Their own codes and texts, trailing blanks cut.
struct code_entry {
    std::string code;
    std::string text;
};
std::vector<code_entry> code_children(int child_level, const std::vector<std::string>& parents);

// Registers the seven writer routines. 1.
int code_table_register();

} // namespace qz4
