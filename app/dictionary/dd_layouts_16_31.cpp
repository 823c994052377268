// The layouts of the data files 16 to 31: every field in record order
// (variable name, type, width, decimals, 1-based byte position) and every
// key as its segments (type, position, length). Generated once from the
// layouts of the data files; edit only together with the files on disk.
#include "app/dictionary/dd_layouts.h"

namespace qz4 {

namespace {

// File 16: ZEIT (time-dependent values)
const dd_field_row zeit_fields[] = {
    {"TYP$",          'A',    5, -1,    2},
    {"UTYP$",         'A',    5, -1,    7},
    {"UUTYP$",        'A',   20, -1,   12},
    {"KEY1$",         'A',   10, -1,   32},
    {"G.AB",          'D',    8, -1,   42},
    {"G.BIS",         'D',    8, -1,   50},
    {"WERT1",         'N',   15,  2,   58},
    {"WERT2",         'N',   15,  2,   73},
    {"WERT3",         'N',    8,  0,   88},
    {"WERT4$",        'A',    1, -1,   96},
    {"WERT5$",        'A',    1, -1,   97},
};
const dd_key_row zeit_keys[] = {
    {"A,2,5,A,7,5,A,12,20,A,32,10,N,42,8"}, // TYP$, UTYP$, UUTYP$, KEY1$, G.AB (blank when zero)
    {"A,2,5,A,7,5,A,32,10,A,12,20,N,42,8"}, // TYP$, UTYP$, KEY1$, UUTYP$, G.AB (blank when zero)
};

// File 17: PREIS (price positions)
const dd_field_row preis_fields[] = {
    {"LEI.TYP$",      'A',    5, -1,    2},
    {"TYP$",          'A',    5, -1,    7},
    {"VERTRAG$",      'A',   10, -1,   12},
    {"POS$",          'A',   10, -1,   22},
    {"BEZ$",          'A',  255, -1,   32},
    {"ABR.FAEH$",     'A',    1, -1,  287},
    {"ERF.DAT",       'D',    8, -1,  288},
    {"ERF.SB$",       'A',   15, -1,  296},
};
const dd_key_row preis_keys[] = {
    {"A,2,5,A,7,5,A,12,10,A,22,10"}, // LEI.TYP$, TYP$, VERTRAG$, POS$
};

// File 18: ICD10 (ICD-10 catalogue)
const dd_field_row icd10_fields[] = {
    {"ICD$",          'A',    5, -1,    2},
    {"BEZ$",          'A',  255, -1,    7},
    {"EBENE$",        'A',    1, -1,  262},
    {"ORT$",          'A',    1, -1,  263},
    {"ART$",          'A',    1, -1,  264},
    {"KAP.NR$",       'A',    2, -1,  265},
    {"GRVON$",        'A',    3, -1,  267},
    {"CODE$",         'A',    7, -1,  270},
    {"NORM.CODE$",    'A',    6, -1,  277},
    {"DREISTEL$",     'A',  255, -1,  283},
    {"VIERSTEL$",     'A',  255, -1,  538},
    {"FUENFSTEL$",    'A',  255, -1,  793},
    {"P295$",         'A',    1, -1, 1048},
    {"P301$",         'A',    1, -1, 1049},
    {"MORT1.C$",      'A',    5, -1, 1050},
    {"MORT2.C$",      'A',    5, -1, 1055},
    {"MORT3.C$",      'A',    5, -1, 1060},
    {"MORT4.C$",      'A',    5, -1, 1065},
    {"MORT.C$",       'A',    5, -1, 1070},
    {"SEX.C$",        'A',    1, -1, 1075},
    {"SEX.FEH.T$",    'A',    1, -1, 1076},
    {"ALT.UNT$",      'A',    4, -1, 1077},
    {"ALT.OB$",       'A',    4, -1, 1081},
    {"ALT.FE.T$",     'A',    1, -1, 1085},
    {"EXOT$",         'A',    1, -1, 1086},
    {"BELEGT$",       'A',    1, -1, 1087},
    {"IFSG.MELD$",    'A',    1, -1, 1088},
    {"IFSG.LAB$",     'A',    1, -1, 1089},
};
const dd_key_row icd10_keys[] = {
    {"A,2,5"}, // ICD$
};

// File 19: DIA (diagnoses)
const dd_field_row dia_fields[] = {
    {"PART.ID",       'N',   10,  0,    2},
    {"BER$",          'A',    3, -1,   12},
    {"ICD10$",        'A',    5, -1,   15},
    {"BEZ$",          'A',  255, -1,   20},
    {"VON",           'D',    8, -1,  275},
    {"BIS",           'D',    8, -1,  283},
    {"TYP",           'N',    1,  0,  291},
    {"LER.ID",        'N',   10,  0,  292},
    {"BEL.NR",        'N',   10,  0,  302},
    {"ERF.DAT",       'D',    8, -1,  312},
    {"ERF.SB$",       'A',   15, -1,  320},
    {"PFAD.IMG$",     'A',  255, -1,  335},
};
const dd_key_row dia_keys[] = {
    {"N,2,10,A,12,3,A,15,5,N,275,8"}, // PART.ID, BER$, ICD10$, VON (blank when zero)
    {"N,2,10,A,12,3,N,275,8,A,15,5"}, // PART.ID, BER$, VON (blank when zero), ICD10$
};

// File 20: ABRBF (transport costs)
const dd_field_row abrbf_fields[] = {
    {"BNR",           'N',   10,  0,    2},
    {"BEL.KJ",        'N',    4,  0,   12},
    {"DATUM",         'D',    8, -1,   16},
    {"ORT.VON$",      'A',   45, -1,   24},
    {"ORT.NACH$",     'A',   45, -1,   69},
    {"GRUND",         'N',    2,  0,  114},
    {"BF.MITTEL",     'N',    2,  0,  116},
    {"KM.VERGUET",    'N',    6,  2,  118},
    {"KM.ENTF",       'N',    6,  2,  124},
    {"UNTERBR",       'N',    6,  2,  130},
    {"GESAMT",        'N',    7,  2,  136},
    {"BEZUG.BNR",     'N',   10,  0,  143},
    {"ABREC.KJ",      'N',    4,  0,  153},
    {"ABREC.NR",      'N',   10,  0,  157},
    {"ANZ.STRECK",    'N',    3,  0,  167},
    {"BEMERK$",       'A',  180, -1,  170},
};
const dd_key_row abrbf_keys[] = {
    {"N,12,4,N,2,10"}, // BEL.KJ, BNR
    {"N,153,4,N,157,10"}, // ABREC.KJ, ABREC.NR
    {"N,12,4,N,143,10"}, // BEL.KJ, BEZUG.BNR
};

// File 21: PREISZ (price periods of price positions)
const dd_field_row preisz_fields[] = {
    {"LEI.TYP$",      'A',    5, -1,    1},
    {"TYP$",          'A',    5, -1,    6},
    {"VERTRAG$",      'A',   10, -1,   11},
    {"POS$",          'A',   10, -1,   21},
    {"G.AB",          'D',    8, -1,   31},
    {"G.BIS",         'D',    8, -1,   39},
    {"G$",            'A',    1, -1,   47},
    {"ANZAHL",        'N',    5,  0,   48},
    {"FAKTOR",        'N',   10,  6,   53},
    {"PU",            'N',    8,  0,   63},
    {"PUW",           'N',   12,  6,   71},
    {"EZP",           'N',   14,  6,   83},
    {"GES.PREIS",     'N',   10,  2,   97},
    {"ERF.DAT",       'D',    8, -1,  107},
    {"ERF.SB$",       'A',   15, -1,  115},
    {"LEI.GRUP$",     'A',   10, -1,  130},
};
const dd_key_row preisz_keys[] = {
    {"A,1,5,A,6,5,A,11,10,A,21,10,N,31,8"}, // LEI.TYP$, TYP$, VERTRAG$, POS$, G.AB
    {"A,1,5,A,6,5,A,11,10,N,31,8,A,21,10"}, // LEI.TYP$, TYP$, VERTRAG$, G.AB, POS$
};

// File 22: ABRP (receipt positions)
const dd_field_row abrp_fields[] = {
    {"BEL.KJ",        'N',    4,  0,    2},
    {"BEL.NR",        'N',   10,  0,    6},
    {"POS",           'N',    4,  0,   16},
    {"LEI.TYP$",      'A',    5, -1,   20},
    {"ABR.KJ",        'N',    4,  0,   25},
    {"ABR.NR",        'N',    7,  0,   29},
    {"LEI.ART$",      'A',    5, -1,   36},
    {"GRUNDLAGE$",    'A',   10, -1,   41},
    {"LEI.UART$",     'A',   10, -1,   51},
    {"LEI.DAT",       'D',    8, -1,   61},
    {"LEI.BIS",       'D',    8, -1,   69},
    {"NETTO",         'N',   10,  2,   77},
    {"ABR.EZP",       'N',   10,  3,   87},
    {"MEN",           'N',    6,  0,   97},
    {"FAKTOR",        'N',   10,  6,  103},
    {"BRUTTO",        'N',   10,  2,  113},
    {"SU.DIF",        'N',   10,  2,  123},
    {"BH.STEL",       'N',   10,  0,  133},
    {"BH.SATZ",       'N',    3,  0,  143},
    {"BH.ERST",       'N',   10,  2,  146},
    {"BH.DIF",        'N',   10,  2,  156},
    {"PKV.UNR$",      'A',   10, -1,  166},
    {"PV.SATZ",       'N',    3,  0,  176},
    {"PV.TV$",        'A',   15, -1,  179},
    {"PV.ERST",       'N',   10,  2,  194},
    {"PV.DIF",        'N',   10,  2,  204},
    {"KZ$",           'A',    1, -1,  214},
    {"ERF.DATE",      'D',    8, -1,  215},
    {"ERF.SB$",       'A',   15, -1,  223},
    {"SPERR$",        'A',    1, -1,  238},
    {"BH.STAT$",      'A',    1, -1,  239},
    {"PV.STAT$",      'A',    1, -1,  240},
};
const dd_key_row abrp_keys[] = {
    {"N,2,4,N,6,10,N,16,4"}, // BEL.KJ, BEL.NR, POS
    {"A,214,1"}, // KZ$
    {"N,25,4,N,29,7,N,133,10,N,2,4,N,6,10,N,16,4"}, // ABR.KJ, ABR.NR, BH.STEL, BEL.KJ, BEL.NR, POS
    {"N,25,4,N,29,7,A,166,10,N,2,4,N,6,10,N,16,4"}, // ABR.KJ, ABR.NR, PKV.UNR$, BEL.KJ, BEL.NR, POS
};

// File 23: TYP4 (code table, level 4)
const dd_field_row typ4_fields[] = {
    {"TYP1$",         'A',    5, -1,    2},
    {"TYP2$",         'A',    5, -1,    7},
    {"TYP3$",         'A',    5, -1,   12},
    {"TYP4$",         'A',   10, -1,   17},
    {"BEZ$",          'A',   80, -1,   27},
    {"ERF.DAT",       'D',    8, -1,  107},
    {"ERF.SB$",       'A',   15, -1,  115},
};
const dd_key_row typ4_keys[] = {
    {"A,2,5,A,7,5,A,12,5,A,17,10"}, // TYP1$, TYP2$, TYP3$, TYP4$
};

// File 24: TYP5 (code table, level 5)
const dd_field_row typ5_fields[] = {
    {"TYP1$",         'A',    5, -1,    2},
    {"TYP2$",         'A',    5, -1,    7},
    {"TYP3$",         'A',    5, -1,   12},
    {"TYP4$",         'A',   10, -1,   17},
    {"TYP5$",         'A',   10, -1,   27},
    {"BEZ$",          'A',   80, -1,   37},
    {"ERF.DAT",       'D',    8, -1,  117},
    {"ERF.SB$",       'A',   15, -1,  125},
};
const dd_key_row typ5_keys[] = {
    {"A,2,5,A,7,5,A,12,5,A,17,10,A,27,10"}, // TYP1$, TYP2$, TYP3$, TYP4$, TYP5$
};

// File 25: VODOC (documents)
const dd_field_row vodoc_fields[] = {
    {"DOK.DATUM",     'D',    8, -1,    2},
    {"DOK.UHRZ$",     'A',    8, -1,   10},
    {"DOK.SIZE",      'N',   10,  0,   18},
    {"TITEL$",        'A',   80, -1,   28},
    {"SUF$",          'A',    5, -1,  108},
    {"ERF.DAT",       'D',    8, -1,  113},
    {"ERF.SB$",       'A',   15, -1,  121},
};
const dd_key_row vodoc_keys[] = {
    {"N,2,8,A,10,8,N,18,10"}, // DOK.DATUM (blank when zero), DOK.UHRZ$, DOK.SIZE
};

// File 26: VOTODO (to-do list)
const dd_field_row votodo_fields[] = {
    {"BEMPF",         'N',   10,  0,    2},
    {"BER$",          'A',    3, -1,   12},
    {"TYP$",          'A',    5, -1,   15},
    {"UTYP$",         'A',    5, -1,   20},
    {"KJ",            'N',    4,  0,   25},
    {"ID",            'N',    8,  0,   29},
    {"LF",            'N',    4,  0,   37},
    {"DATUM",         'D',    8, -1,   41},
    {"BESCHREIB$",    'A',  255, -1,   49},
    {"PRIO",          'N',    2,  0,  304},
    {"BEARB.STAT$",   'A',    2, -1,  306},
    {"ERL.VH",        'N',    3,  0,  308},
    {"AUFT.GEB",      'N',   10,  0,  311},
    {"AUFT.NEHM",     'N',   10,  0,  321},
    {"ZIEL.DAT",      'D',    8, -1,  331},
    {"ERL$",          'A',    1, -1,  339},
    {"ERL.DAT",       'D',    8, -1,  340},
    {"ERGEB$",        'A',  255, -1,  348},
    {"ERF.DAT",       'D',    8, -1,  603},
    {"ERF.SB$",       'A',   15, -1,  611},
};
const dd_key_row votodo_keys[] = {
    {"N,2,10,A,12,3,A,15,5,A,20,5,N,25,4,N,29,8,N,37,4"}, // BEMPF, BER$, TYP$, UTYP$, KJ, ID, LF
    {"N,311,10,N,25,4,N,29,8,N,37,4"}, // AUFT.GEB, KJ, ID, LF
    {"N,321,10,N,25,4,N,29,8,N,37,4"}, // AUFT.NEHM, KJ, ID, LF
    {"A,15,5,A,20,5,N,2,10,A,12,3,N,25,4,N,29,8,N,37,4"}, // TYP$, UTYP$, BEMPF, BER$, KJ, ID, LF
};

// File 27: PVTARBER (PKV tariffs of a person)
const dd_field_row pvtarber_fields[] = {
    {"PKV.NR$",       'A',   10, -1,    2},
    {"TARIF$",        'A',   15, -1,   12},
    {"BHNR",          'N',   10,  0,   27},
    {"BER$",          'A',    3, -1,   37},
    {"VON",           'D',    8, -1,   40},
    {"BIS",           'D',    8, -1,   48},
    {"MO.BEIT",       'N',    8,  2,   56},
    {"ERF.DAT",       'D',    8, -1,   64},
    {"ERF.SB$",       'A',   15, -1,   72},
    {"ANWAR.TV$",     'A',    1, -1,   87},
};
const dd_key_row pvtarber_keys[] = {
    {"A,2,10,A,12,15,N,27,10,A,37,3,N,40,8"}, // PKV.NR$, TARIF$, BHNR, BER$, VON (blank when zero)
    {"A,2,10,N,27,10,A,37,3,N,40,8,A,12,15"}, // PKV.NR$, BHNR, BER$, VON (blank when zero), TARIF$
    {"N,27,10,A,37,3,N,40,8,A,2,10,A,12,15"}, // BHNR, BER$, VON (blank when zero), PKV.NR$, TARIF$
};

// File 28: PVKVPED (GKV kinds of PKV tariffs)
const dd_field_row pvkvped_fields[] = {
    {"PV.UNTERN$",    'A',   10, -1,    2},
    {"TARIF$",        'A',   15, -1,   12},
    {"KV.PD$",        'A',    5, -1,   27},
    {"ERF.DAT",       'D',    8, -1,   32},
    {"ERF.SB$",       'A',   15, -1,   40},
};
const dd_key_row pvkvped_keys[] = {
    {"A,2,10,A,12,15,A,27,5"}, // PV.UNTERN$, TARIF$, KV.PD$
};

// File 29: PREIST (texts of price positions)
const dd_field_row preist_fields[] = {
    {"LEI.TYP$",      'A',    5, -1,    2},
    {"TYP$",          'A',    5, -1,    7},
    {"UTYP$",         'A',    5, -1,   12},
    {"ID",            'N',   10,  0,   17},
    {"POS$",          'A',   10, -1,   27},
    {"LFD",           'N',    4,  0,   37},
    {"ABSCH$",        'A',    5, -1,   41},
    {"ZIF$",          'A',    7, -1,   46},
    {"TEXT$",         'A',  100, -1,   53},
    {"ERF.DAT",       'D',    8, -1,  153},
    {"ERF.SB$",       'A',   15, -1,  161},
};
const dd_key_row preist_keys[] = {
    {"A,2,5,A,7,5,A,12,5,N,17,10,A,27,10,N,37,4"}, // LEI.TYP$, TYP$, UTYP$, ID, POS$, LFD
    {"A,2,5,A,7,5,A,12,5,A,27,10,N,17,10,N,37,4"}, // LEI.TYP$, TYP$, UTYP$, POS$, ID, LFD
};

// File 30: VORG2 (process objects)
const dd_field_row vorg2_fields[] = {
    {"BEMPF",         'N',   10,  0,    2},
    {"BER$",          'A',    3, -1,   12},
    {"TYP$",          'A',    5, -1,   15},
    {"UTYP$",         'A',    5, -1,   20},
    {"KJ",            'N',    4,  0,   25},
    {"ID",            'N',    8,  0,   29},
    {"U.ID",          'N',    5,  0,   37},
    {"KURZ.BEZ$",     'A',   35, -1,   42},
    {"BESCHREIB$",    'A',  255, -1,   77},
    {"OBJ.ID",        'N',    8,  0,  332},
    {"OBJ.UID",       'N',    3,  0,  340},
    {"OBJ.TEIL",      'N',    4,  0,  343},
    {"ERF.DAT",       'D',    8, -1,  347},
    {"ERF.SB$",       'A',   15, -1,  355},
};
const dd_key_row vorg2_keys[] = {
    {"N,2,10,A,12,3,A,15,5,A,20,5,N,25,4,N,29,8,N,37,5"}, // BEMPF, BER$, TYP$, UTYP$, KJ, ID, U.ID
    {"N,25,4,N,29,8,N,37,5"}, // KJ, ID, U.ID
};

// File 31: VODOCR (document references)
const dd_field_row vodocr_fields[] = {
    {"DOK.DATUM",     'D',    8, -1,    2},
    {"DOK.UHRZ$",     'A',    8, -1,   10},
    {"DOK.SIZE",      'N',   10,  0,   18},
    {"BEMPF",         'N',   10,  0,   28},
    {"BER$",          'A',    3, -1,   38},
    {"KJ",            'N',    4,  0,   41},
    {"TYP$",          'A',    5, -1,   45},
    {"UTYP$",         'A',    5, -1,   50},
    {"REF$",          'A',   50, -1,   55},
    {"ERF.DAT",       'D',    8, -1,  105},
    {"ERF.SB$",       'A',   15, -1,  113},
};
const dd_key_row vodocr_keys[] = {
    {"N,2,8,A,10,8,N,18,10,A,55,50"}, // DOK.DATUM (blank when zero), DOK.UHRZ$, DOK.SIZE, REF$
    {"N,28,10,A,38,3,A,55,50"}, // BEMPF, BER$, REF$
};

} // namespace

// Name, storage type, record length, fields, keys, key kinds, key flags.
extern const dd_file_row dd_files_16_31[16] = {
    {"ZEIT", 'D', 97, zeit_fields, 11, zeit_keys, 2, "22", "NNXXXXXXXXXXXXXXXXXXX"},
    {"PREIS", 'D', 310, preis_fields, 8, preis_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"ICD10", 'D', 1089, icd10_fields, 28, icd10_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"DIA", 'D', 589, dia_fields, 12, dia_keys, 2, "11", "NNXXXXXXXXXXXXXXXXXXX"},
    {"ABRBF", 'D', 349, abrbf_fields, 16, abrbf_keys, 3, "111", "NNNXXXXXXXXXXXXXXXXXX"},
    {"PREISZ", 'E', 139, preisz_fields, 16, preisz_keys, 2, "22", "NNXXXXXXXXXXXXXXXXXXX"},
    {"ABRP", 'D', 240, abrp_fields, 32, abrp_keys, 4, "1211", "NNNNXXXXXXXXXXXXXXXXX"},
    {"TYP4", 'D', 129, typ4_fields, 7, typ4_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"TYP5", 'D', 139, typ5_fields, 8, typ5_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"VODOC", 'D', 135, vodoc_fields, 7, vodoc_keys, 1, "1", "NXXXXXXXXXXXXXXXXXXXX"},
    {"VOTODO", 'D', 625, votodo_fields, 20, votodo_keys, 4, "1112", "NNNNXXXXXXXXXXXXXXXXX"},
    {"PVTARBER", 'D', 87, pvtarber_fields, 10, pvtarber_keys, 3, "221", "NNNXXXXXXXXXXXXXXXXXX"},
    {"PVKVPED", 'D', 54, pvkvped_fields, 5, pvkvped_keys, 1, "2", "NXXXXXXXXXXXXXXXXXXXX"},
    {"PREIST", 'D', 175, preist_fields, 11, preist_keys, 2, "22", "NNXXXXXXXXXXXXXXXXXXX"},
    {"VORG2", 'D', 369, vorg2_fields, 14, vorg2_keys, 2, "11", "NNXXXXXXXXXXXXXXXXXXX"},
    {"VODOCR", 'D', 127, vodocr_fields, 11, vodocr_keys, 2, "11", "NNXXXXXXXXXXXXXXXXXXX"},
};

} // namespace qz4
