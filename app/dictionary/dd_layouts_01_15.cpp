// The layouts of the data files 1 to 15: every field in record order
// (variable name, type, width, decimals, 1-based byte position) and every
// key as its segments (type, position, length). Generated once from the
// layouts of the data files; edit only together with the files on disk.
#include "app/dictionary/dd_layouts.h"

namespace qz4 {

namespace {

// File 1: SCAN (inbox of scanned receipt images)
const dd_field_row scan_fields[] = {
    {"LFD",           'N',    9,  0,    2},
    {"ORI.NAME$",     'A',   50, -1,   11},
    {"ORI.DATE",      'D',    8, -1,   61},
    {"BNR",           'N',    8,  0,   69},
    {"BHNR",          'N',   10,  0,   77},
    {"BER$",          'A',    3, -1,   87},
    {"STAT",          'N',    1,  0,   90},
    {"DAT.KB",        'N',    8,  0,   91},
    {"ERF.DATUM",     'D',    8, -1,   99},
    {"ERF.SB$",       'A',   15, -1,  107},
};
// Each triple repeats the position and width of a field row above, so a moved or resized field
// needs its segments changed too: LFD is at byte 2 with width 9, hence "N,2,9". The order of these
// rows matters as well, because the digits "121" and the leading letters "NNN" in the SCAN row of
// dd_files_01_15 are matched to them by place. The 2 stands for ORI.NAME$, the one key here that
// begins with text.
const dd_key_row scan_keys[] = {
    {"N,2,9"}, // LFD
    {"A,11,50"}, // ORI.NAME$
    {"N,69,8,N,2,9"}, // BNR, LFD
};

// File 2: ABR (receipts)
const dd_field_row abr_fields[] = {
    {"BEL.KJ",        'N',    4,  0,    2},
    {"BEL.NR",        'N',   10,  0,    6},
    {"LEI.TYP$",      'A',    5, -1,   16},
    {"SPERR$",        'A',    1, -1,   21},
    {"ANZ.UPOS",      'N',    4,  0,   22},
    {"QZ4.NR",        'N',   10,  0,   26},
    {"B.NAME$",       'A',   25, -1,   36},
    {"BHE.BER$",      'A',    3, -1,   61},
    {"B.VNAME$",      'A',   25, -1,   64},
    {"EGK$",          'A',   10, -1,   89},
    {"ABR.TYP$",      'A',    5, -1,   99},
    {"ABR.FAEH$",     'A',    1, -1,  104},
    {"VERORD.ID",     'N',    9,  0,  105},
    {"LAR",           'N',   10,  0,  114},
    {"RE.DAT",        'D',    8, -1,  124},
    {"RE.NR$",        'A',   25, -1,  132},
    {"RE.NETTO",      'N',   10,  2,  157},
    {"WAEHR$",        'A',    3, -1,  167},
    {"EZP.SU",        'N',   10,  2,  170},
    {"LEI.VON",       'D',    8, -1,  180},
    {"LEI.BIS",       'D',    8, -1,  188},
    {"RE.ZAHZIEL",    'D',    8, -1,  196},
    {"RE.ZAH.DAT",    'D',    8, -1,  204},
    {"LER",           'N',   10,  0,  212},
    {"LER.NAM$",      'A',   45, -1,  222},
    {"LEI.ART$",      'A',    5, -1,  267},
    {"BH.STELL",      'N',   10,  0,  272},
    {"BU.LAND$",      'A',    5, -1,  282},
    {"BHFAE.BETR",    'N',   10,  2,  287},
    {"BH.SATZ",       'N',    6,  2,  297},
    {"PKV.UNR$",      'A',   10, -1,  303},
    {"PKV.VNR$",      'A',   10, -1,  313},
    {"PKV.PNR",       'N',    4,  0,  323},
    {"PVF.BETR",      'N',   10,  2,  327},
    {"PV.SATZ",       'N',    6,  2,  337},
    {"ABR.KJ",        'N',    4,  0,  343},
    {"NR",            'N',    7,  0,  347},
    {"ABR.DAT",       'D',    8, -1,  354},
    {"KZ$",           'A',    1, -1,  362},
    {"BH.ERST",       'N',   10,  2,  363},
    {"BH.EIG",        'N',   10,  2,  373},
    {"BH.DIF",        'N',   10,  2,  383},
    {"PV.TARIF$",     'A',   15, -1,  393},
    {"PV.ERST",       'N',   10,  2,  408},
    {"PV.EIG",        'N',   10,  2,  418},
    {"PV.DIF",        'N',   10,  2,  428},
    {"SU.DIFF",       'N',   10,  2,  438},
    {"ERL$",          'A',    1, -1,  448},
    {"BEARB.STAT",    'N',    2,  0,  449},
    {"ERF.DAT",       'D',    8, -1,  451},
    {"ERF.SB$",       'A',   15, -1,  459},
    {"REC.IMG$",      'A',  100, -1,  474},
    {"VERTR$",        'A',   10, -1,  574},
};
// Segments stand in key order, not record order: the second key reads KZ$ at byte 362 first and
// then goes back to 26 and 61, and its text start gives the 2 in "1211111". Widening an early
// field shifts everything behind it. With BEL.NR one byte wider, QZ4.NR would start at 27 and KZ$
// at 363, and each key that uses them would need new numbers. RE.DAT is a type 'D' field, yet its
// segment is written "N,124,8", as dates count as numbers in keys.
const dd_key_row abr_keys[] = {
    {"N,2,4,N,6,10"}, // BEL.KJ, BEL.NR
    {"A,362,1,N,26,10,A,61,3"}, // KZ$, QZ4.NR, BHE.BER$
    {"N,26,10,A,61,3,N,6,10"}, // QZ4.NR, BHE.BER$, BEL.NR
    {"N,26,10,N,343,4,N,2,4,N,6,10"}, // QZ4.NR, ABR.KJ, BEL.KJ, BEL.NR
    {"N,26,10,N,343,4,N,347,7,N,6,10"}, // QZ4.NR, ABR.KJ, NR, BEL.NR
    {"N,26,10,A,61,3,N,124,8"}, // QZ4.NR, BHE.BER$, RE.DAT (blank when zero)
    {"N,212,10,N,26,10,A,132,25"}, // LER, QZ4.NR, RE.NR$
};

// File 3: BEMPF (entitled persons and family members)
const dd_field_row bempf_fields[] = {
    {"BNR",           'N',   10,  0,    2},
    {"BER$",          'A',    3, -1,   12},
    {"B.IKNR$",       'A',   20, -1,   15},
    {"NAME$",         'A',   35, -1,   35},
    {"VNAME$",        'A',   35, -1,   70},
    {"STR$",          'A',   35, -1,  105},
    {"PLZ",           'N',    5,  0,  140},
    {"ORT$",          'A',   35, -1,  145},
    {"GEB.DAT",       'D',    8, -1,  180},
    {"AMT.BEZ$",      'A',   40, -1,  188},
    {"DIENSTS$",      'A',  200, -1,  228},
    {"EMAIL$",        'A',  150, -1,  428},
    {"TELEF$",        'A',   30, -1,  578},
    {"BLZ",           'N',    8,  0,  608},
    {"BANK$",         'A',   25, -1,  616},
    {"KTO.NR",        'N',   10,  0,  641},
    {"FAM.STAND$",    'A',    1, -1,  651},
    {"IBAN$",         'A',   22, -1,  652},
    {"BIC$",          'A',   11, -1,  674},
    {"EG.KVNR$",      'A',   10, -1,  685},
    {"NUR.KV$",       'A',    1, -1,  695},
    {"KTO.INH$",      'A',   50, -1,  696},
};
// BER$ follows BNR in the first key, so entries that share a BNR are told apart by these three
// characters, 10 + 3 = 13 bytes in total. The second key covers bytes 35 to 104 without a gap but
// still needs two triples, since a segment is one whole field.
const dd_key_row bempf_keys[] = {
    {"N,2,10,A,12,3"}, // BNR, BER$
    {"A,35,35,A,70,35"}, // NAME$, VNAME$
};

// File 4: PART (partners: service providers, aid offices, insurers)
const dd_field_row part_fields[] = {
    {"ID",            'N',   10,  0,    2},
    {"TYP$",          'A',    5, -1,   12},
    {"EXT.ID$",       'A',   10, -1,   17},
    {"NAME$",         'A',   45, -1,   27},
    {"VNAME$",        'A',   45, -1,   72},
    {"STRAS$",        'A',   45, -1,  117},
    {"PLZ",           'N',    5,  0,  162},
    {"ORT$",          'A',   45, -1,  167},
    {"BLZ",           'N',    8,  0,  212},
    {"BANK$",         'A',   45, -1,  220},
    {"KTO",           'N',   10,  0,  265},
    {"IBAN$",         'A',   22, -1,  275},
    {"BIC$",          'A',   11, -1,  297},
    {"GEB.DAT",       'D',    8, -1,  308},
    {"J$",            'A',    1, -1,  316},
    {"ANSP$",         'A',   80, -1,  317},
    {"EMAIL$",        'A',   50, -1,  397},
    {"TELEF$",        'A',   25, -1,  447},
    {"VERTRAG$",      'A',   10, -1,  472},
    {"LAR",           'N',   10,  0,  482},
    {"VERTR.TYP$",    'A',    5, -1,  492},
};
// PART is the one file in this table whose flags mark a key in use with 'X': "XNNNNN" puts it on
// the first key, ID. Putting another key in front of ID would move that mark to the wrong key. The
// last key is the second one with PLZ added, 45 + 45 + 5 = 95 bytes, so both begin with the same
// 90 bytes of name.
const dd_key_row part_keys[] = {
    {"N,2,10"}, // ID
    {"A,27,45,A,72,45"}, // NAME$, VNAME$
    {"A,12,5,A,27,45,A,72,45"}, // TYP$, NAME$, VNAME$
    {"A,12,5,A,17,10"}, // TYP$, EXT.ID$
    {"A,12,5,N,2,10"}, // TYP$, ID
    {"A,27,45,A,72,45,N,162,5"}, // NAME$, VNAME$, PLZ
};

// File 5: PKVZEIT (PKV contracts of a person)
const dd_field_row pkvzeit_fields[] = {
    {"BHNR",          'N',   10,  0,    2},
    {"BER$",          'A',    3, -1,   12},
    {"VON",           'D',    8, -1,   15},
    {"BIS",           'D',    8, -1,   23},
    {"PKV.NR$",       'A',   10, -1,   31},
    {"KU.NR$",        'A',   10, -1,   41},
    {"PERS.NR",       'N',    4,  0,   51},
    {"ERF.DAT",       'D',    8, -1,   55},
    {"ERF.SB$",       'A',   15, -1,   63},
    {"MO.BEIT",       'N',    8,  2,   78},
    {"VERTRAG$",      'A',   80, -1,   86},
    {"ERST.SATZ",     'N',    6,  2,  166},
};
// VON comes last in both keys, so entries that agree in the segments before it differ by start
// date. As yyyymmdd, a date has the same order as a number as it has in the calendar: 20240131 is
// below 20240201. The second key puts PKV.NR$ in front of VON, which keeps the periods of one
// PKV.NR$ together and makes the key 31 bytes long instead of 21.
const dd_key_row pkvzeit_keys[] = {
    {"N,2,10,A,12,3,N,15,8"}, // BHNR, BER$, VON (blank when zero)
    {"N,2,10,A,12,3,A,31,10,N,15,8"}, // BHNR, BER$, PKV.NR$, VON (blank when zero)
};

// File 6: BHSATZ (aid rates of a person)
const dd_field_row bhsatz_fields[] = {
    {"BNR",           'N',   10,  0,    2},
    {"BH.BER$",       'A',    3, -1,   12},
    {"VON",           'D',    8, -1,   15},
    {"BIS",           'D',    8, -1,   23},
    {"VH.SATZ",       'N',    6,  2,   31},
    {"BH.STELL",      'N',   10,  0,   37},
    {"ABR.TYP$",      'A',    5, -1,   47},
    {"VERTRAG$",      'A',   80, -1,   52},
    {"ANT.VORDR$",    'A',   80, -1,  132},
    {"EGK.NR$",       'A',   10, -1,  212},
    {"BU.LAND$",      'A',    5, -1,  222},
    {"REC.EINZEL$",   'A',    1, -1,  227},
    {"ERF.DAT",       'D',    8, -1,  228},
    {"ERF.SB$",       'A',   15, -1,  236},
};
// The three keys narrow by different fields before they reach VON: BH.BER$ alone, BH.BER$ with
// BH.STELL, or neither. The third is therefore the one that runs through the dates of a BNR across
// all BH.BER$ values, in 10 + 8 = 18 bytes. In the second, BH.STELL at byte 37 precedes VON at
// byte 15, so sorting the segments by position would make it a different key.
const dd_key_row bhsatz_keys[] = {
    {"N,2,10,A,12,3,N,15,8"}, // BNR, BH.BER$, VON (blank when zero)
    {"N,2,10,A,12,3,N,37,10,N,15,8"}, // BNR, BH.BER$, BH.STELL, VON (blank when zero)
    {"N,2,10,N,15,8"}, // BNR, VON (blank when zero)
};

// File 7: TYP2 (code table, level 2)
const dd_field_row typ2_fields[] = {
    {"TYP1$",         'A',    5, -1,    2},
    {"TYP2$",         'A',    5, -1,    7},
    {"BEZ$",          'A',   80, -1,   12},
    {"ERF.DAT",       'D',    8, -1,   92},
    {"ERF.SB$",       'A',   15, -1,  100},
};
// The key leads with TYP1$, so all rows under one TYP1$ value lie next to each other. It spans
// bytes 2 to 11, and BEZ$ starts right after it at 12. Byte 1 is the deletion byte and belongs to
// no segment.
const dd_key_row typ2_keys[] = {
    {"A,2,5,A,7,5"}, // TYP1$, TYP2$
};

// File 8: PZEIT (time-dependent extra data of partners)
const dd_field_row pzeit_fields[] = {
    {"ID",            'N',   10,  0,    2},
    {"ITYP$",         'A',    5, -1,   12},
    {"IUTYP$",        'A',    5, -1,   17},
    {"KEY$",          'A',   10, -1,   22},
    {"G.AB",          'D',    8, -1,   32},
    {"AB.UHRZ$",      'A',    8, -1,   40},
    {"G.BIS",         'D',    8, -1,   48},
    {"BIS.UHRZ$",     'A',    8, -1,   56},
    {"GUELT$",        'A',    1, -1,   64},
    {"ERF.DAT",       'D',    8, -1,   65},
    {"ERF.SB$",       'A',   15, -1,   73},
};
const dd_key_row pzeit_keys[] = {
    {"N,2,10,A,12,5,A,17,5,A,22,10,N,32,8,A,40,8"}, // ID, ITYP$, IUTYP$, KEY$, G.AB (blank when zero), AB.UHRZ$
};

// File 9: TYP3 (code table, level 3)
const dd_field_row typ3_fields[] = {
    {"TYP1$",         'A',    5, -1,    2},
    {"TYP2$",         'A',    5, -1,    7},
    {"TYP3$",         'A',    5, -1,   12},
    {"BEZ$",          'A',   80, -1,   17},
    {"ERF.DAT",       'D',    8, -1,   97},
    {"ERF.SB$",       'A',   15, -1,  105},
};
// One more five-character segment than the key of TYP2, with the first two at the same positions,
// 2 and 7. The first ten bytes of this key thus have the form of a complete TYP2 key, and the
// whole key is 15 bytes, up to byte 16.
const dd_key_row typ3_keys[] = {
    {"A,2,5,A,7,5,A,12,5"}, // TYP1$, TYP2$, TYP3$
};

// File 10: INFO2 (info texts)
const dd_field_row info2_fields[] = {
    {"TYP$",          'A',    5, -1,    2},
    {"UTYP$",         'A',    5, -1,    7},
    {"KEY$",          'A',   10, -1,   12},
    {"KEY2$",         'A',   10, -1,   22},
    {"BEZ$",          'A',   80, -1,   32},
    {"ERF.DAT",       'D',    8, -1,  112},
    {"ERF.SB$",       'A',   15, -1,  120},
};
// Both keys hold the same four fields in 30 bytes and differ only in the order of the middle two.
// With UTYP$ known, the first key applies; with only TYP$ and KEY$ known, the second has them as
// its leading 5 + 10 = 15 bytes, while the first would have UTYP$ in between.
const dd_key_row info2_keys[] = {
    {"A,2,5,A,7,5,A,12,10,A,22,10"}, // TYP$, UTYP$, KEY$, KEY2$
    {"A,2,5,A,12,10,A,7,5,A,22,10"}, // TYP$, KEY$, UTYP$, KEY2$
};

// File 11: ABRREC (billing runs)
const dd_field_row abrrec_fields[] = {
    {"KJ",            'N',    4,  0,    2},
    {"ID",            'N',    6,  0,    6},
    {"BH.STELL",      'N',   10,  0,   12},
    {"BHNR",          'N',   10,  0,   22},
    {"PKV.UNR$",      'A',   10, -1,   32},
    {"ANZ.BEL",       'N',    4,  0,   42},
    {"SU.BEL",        'N',   10,  2,   46},
    {"SU.BH.BETR",    'N',   10,  2,   56},
    {"SU.BH.ERST",    'N',   10,  2,   66},
    {"SU.BH.DIF",     'N',   10,  2,   76},
    {"DAT.BH.ANT",    'D',    8, -1,   86},
    {"DAT.BH.ERS",    'D',    8, -1,   94},
    {"SU.PV.BETR",    'N',   10,  2,  102},
    {"SU.PV.ERST",    'N',   10,  2,  112},
    {"SU.PV.DIF",     'N',   10,  2,  122},
    {"DAT.PV.ANT",    'D',    8, -1,  132},
    {"DAT.PV.ERS",    'D',    8, -1,  140},
    {"ERL$",          'A',    1, -1,  148},
    {"BEARB.STAT",    'N',    1,  0,  149},
    {"SU.OFFEN",      'N',   10,  2,  150},
    {"BH.BESCH$",     'A',   80, -1,  160},
    {"PV.BESCH$",     'A',   80, -1,  240},
    {"BH.ANTRAG$",    'A',   80, -1,  320},
    {"ERF.DAT",       'D',    8, -1,  400},
    {"ERF.SB$",       'A',   15, -1,  408},
};
// KJ leads, so the runs are grouped by KJ and ordered by ID within it, 4 + 6 = 10 bytes. ID by
// itself is not the start of any key, and neither is BH.STELL or BHNR, so a search by one of those
// has no key here to use.
const dd_key_row abrrec_keys[] = {
    {"N,2,4,N,6,6"}, // KJ, ID
};

// File 12: TYP1 (code table, level 1)
const dd_field_row typ1_fields[] = {
    {"TYP1$",         'A',    5, -1,    2},
    {"BEZ$",          'A',   80, -1,    7},
    {"ERF.DAT",       'D',    8, -1,   87},
    {"ERF.SB$",       'A',   15, -1,   95},
};
// A single text segment, bytes 2 to 6, so the key kind is "2". A second key would need more than a
// row here: the count 1, the kind string and the second flag letter, now 'X', all stand separately
// in the TYP1 row of dd_files_01_15.
const dd_key_row typ1_keys[] = {
    {"A,2,5"}, // TYP1$
};

// File 13: INFO (info entries)
const dd_field_row info_fields[] = {
    {"TYP$",          'A',    5, -1,    2},
    {"UTYP$",         'A',    5, -1,    7},
    {"KEY$",          'A',   10, -1,   12},
    {"KZ$",           'A',    1, -1,   22},
    {"WERT1$",        'A',   80, -1,   23},
    {"WERT3",         'N',   10,  0,  103},
    {"WERT4",         'N',   10,  2,  113},
};
// TYP$, UTYP$ and KEY$ sit at the same positions as in INFO2, but the layouts can't be exchanged.
// INFO2 goes on with "A,22,10" for KEY2$, and in this record those ten bytes would be KZ$ and the
// first nine of WERT1$.
const dd_key_row info_keys[] = {
    {"A,2,5,A,7,5,A,12,10"}, // TYP$, UTYP$, KEY$
    {"A,2,5,A,12,10,A,7,5"}, // TYP$, KEY$, UTYP$
};

// File 14: PVTARIF (PKV tariffs)
const dd_field_row pvtarif_fields[] = {
    {"PV.UNTERN$",    'A',   10, -1,    2},
    {"TARIF$",        'A',   15, -1,   12},
    {"BEZ$",          'A',  100, -1,   27},
    {"LEI.BESCHR$",   'A',  250, -1,  127},
    {"ERF.DAT",       'D',    8, -1,  377},
    {"ERF.SB$",       'A',   15, -1,  385},
    {"RUECK.REL$",    'A',    1, -1,  400},
};
// PV.UNTERN$ comes before TARIF$, so a TARIF$ value is found only together with its PV.UNTERN$.
// The key takes 10 + 15 = 25 bytes, from byte 2 to byte 26. The record length in the file row can
// be checked against the last field: RUECK.REL$ at 400 with width 1 ends at byte 400.
const dd_key_row pvtarif_keys[] = {
    {"A,2,10,A,12,15"}, // PV.UNTERN$, TARIF$
};

// File 15: KUEG (reductions)
const dd_field_row kueg_fields[] = {
    {"KJ",            'N',    4,  0,    2},
    {"BNR",           'N',   10,  0,    6},
    {"POS",           'N',    4,  0,   16},
    {"LFD",           'N',    2,  0,   20},
    {"TYP$",          'A',    5, -1,   22},
    {"UTYP$",         'A',    5, -1,   27},
    {"BEZ$",          'A',  100, -1,   32},
    {"SU",            'N',    8,  2,  132},
    {"ERF.DAT",       'D',    8, -1,  140},
    {"ERF.SB$",       'A',   15, -1,  148},
};
// TYP$ at byte 22 is placed ahead of POS at 16 and LFD at 20, so the entries of one KJ and BNR are
// grouped by TYP$ first and numbered within it. The key is 4 + 10 + 5 + 4 + 2 = 25 bytes long.
// UTYP$ is not part of it, so two entries that differ only there have equal keys.
const dd_key_row kueg_keys[] = {
    {"N,2,4,N,6,10,A,22,5,N,16,4,N,20,2"}, // KJ, BNR, TYP$, POS, LFD
};

} // namespace

// Name, storage type, record length, fields, keys, key kinds, key flags.
extern const dd_file_row dd_files_01_15[15] = {
    {"SCAN", 'D', 121, scan_fields, 10, scan_keys, 3, "121", "NNNXXXXXXXXXXXXXXXXXX"},
    {"ABR", 'D', 583, abr_fields, 53, abr_keys, 7, "1211111", "NNNNNNNXXXXXXXXXXXXXX"},
    {"BEMPF", 'D', 745, bempf_fields, 22, bempf_keys, 2, "12", "NNXXXXXXXXXXXXXXXXXXX"},
    {"PART", 'D', 496, part_fields, 21, part_keys, 6, "122222", "XNNNNNXXXXXXXXXXXXXXX"},
    {"PKVZEIT", 'D', 171, pkvzeit_fields, 12, pkvzeit_keys, 2, "11", "NNXXXXXXXXXXXXXXXXXXX"},
    {"BHSATZ", 'D', 250, bhsatz_fields, 14, bhsatz_keys, 3, "111", "NNNXXXXXXXXXXXXXXXXXX"},
    {"TYP2", 'D', 114, typ2_fields, 5, typ2_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"PZEIT", 'D', 87, pzeit_fields, 11, pzeit_keys, 1, "1", "NXXXXXXXXXXXXXXXXXXXX"},
    {"TYP3", 'D', 119, typ3_fields, 6, typ3_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"INFO2", 'D', 134, info2_fields, 7, info2_keys, 2, "22", "NNXXXXXXXXXXXXXXXXXXX"},
    {"ABRREC", 'D', 422, abrrec_fields, 25, abrrec_keys, 1, "1", "NXXXXXXXXXXXXXXXXXXXX"},
    {"TYP1", 'D', 109, typ1_fields, 4, typ1_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"INFO", 'D', 122, info_fields, 7, info_keys, 2, "22", "NNXXXXXXXXXXXXXXXXXXX"},
    {"PVTARIF", 'D', 400, pvtarif_fields, 7, pvtarif_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"KUEG", 'D', 162, kueg_fields, 10, kueg_keys, 1, "1", "NXXXXXXXXXXXXXXXXXXXX"},
};

} // namespace qz4
