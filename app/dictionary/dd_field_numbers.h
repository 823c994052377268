/*
 * Gives names to the numbers by which code picks a data file and one of its record variables. A
 * dd_ constant selects the file, and a constant from the namespace of the same name indexes the
 * array that dd_record_vars returns for it. The numbers follow the order of the field rows in the
 * file's layout, counted from 1, because the keys and the conversion lists find their variables by
 * that same order. Layout and constants therefore have to change together: a field inserted in the
 * middle of a layout moves the number of those behind it.
 */
#pragma once
// Field numbers of the data files' record variables: dd_record_vars(file)[n]
// is the variable of field n ("ABR.RE.NETTO" is dd_record_vars(dd_abr)[abr::re_netto]).
// A trailing "$" of a text variable's name is written "_s".

namespace qz4 {

// These numbers are also table indexes: dd_compiled uses them directly as subscripts, and they are
// passed on to the record packer and the key collation. Renumbering one here alone would pair a
// name with another file's layout. Numbering starts at 1, and dd_convert_record answers -1 for
// file 0.
constexpr int dd_scan = 1;
constexpr int dd_abr = 2;
constexpr int dd_bempf = 3;
constexpr int dd_part = 4;
constexpr int dd_pkvzeit = 5;
constexpr int dd_bhsatz = 6;
constexpr int dd_typ2 = 7;
constexpr int dd_pzeit = 8;
constexpr int dd_typ3 = 9;
constexpr int dd_info2 = 10;
constexpr int dd_abrrec = 11;
// The digit in the name says nothing about the file number: TYP1 to TYP5 are files 12, 7, 9, 23
// and 24, so a number cannot be computed from the level.
constexpr int dd_typ1 = 12;
constexpr int dd_info = 13;
constexpr int dd_pvtarif = 14;
constexpr int dd_kueg = 15;
constexpr int dd_zeit = 16;
constexpr int dd_preis = 17;
constexpr int dd_icd10 = 18;
constexpr int dd_dia = 19;
constexpr int dd_abrbf = 20;
// PREISZ is not a type 'D' file, so dd_convert_record sends it through __db_record_fields_own with
// plain widths. Its keys also keep the digits of a zero date, where a type 'D' file would
// contribute blanks.
constexpr int dd_preisz = 21;
constexpr int dd_abrp = 22;
constexpr int dd_typ4 = 23;
constexpr int dd_typ5 = 24;
constexpr int dd_vodoc = 25;
constexpr int dd_votodo = 26;
constexpr int dd_pvtarber = 27;
constexpr int dd_pvkvped = 28;
constexpr int dd_preist = 29;
constexpr int dd_vorg2 = 30;
constexpr int dd_vodocr = 31;

namespace scan {
// The constants are plain int, so the compiler does not notice a namespace that does not belong to
// the file. dd_record_vars(dd_abr)[abrp::netto] compiles, but takes element 12, which in ABR is
// abr_faeh_s.
constexpr int lfd = 1;
constexpr int ori_name_s = 2;
constexpr int ori_date = 3;
constexpr int bnr = 4;
constexpr int bhnr = 5;
constexpr int ber_s = 6;
constexpr int stat = 7;
constexpr int dat_kb = 8;
constexpr int erf_datum = 9;
constexpr int erf_sb_s = 10;
} // namespace scan
namespace abr {
// With 53 fields this is the longest list here. dd_conversion_pieces splits it into runs of 15,
// 15, 15 and 8, the last one starting at pv_dif, field 46. That uses all 4 entries a caller of
// that function has to provide, and a 61st field would need a fifth.
constexpr int bel_kj = 1;
constexpr int bel_nr = 2;
constexpr int lei_typ_s = 3;
constexpr int sperr_s = 4;
constexpr int anz_upos = 5;
constexpr int qz4_nr = 6;
constexpr int b_name_s = 7;
constexpr int bhe_ber_s = 8;
constexpr int b_vname_s = 9;
constexpr int egk_s = 10;
constexpr int abr_typ_s = 11;
constexpr int abr_faeh_s = 12;
constexpr int verord_id = 13;
constexpr int lar = 14;
constexpr int re_dat = 15;
constexpr int re_nr_s = 16;
// The descriptor "N010002;RE.NETTO" means 10 bytes in the record, 2 of them decimals. The variable
// leaves out the point and holds 9 digits, so 1234.56 stands in it as 000123456.
constexpr int re_netto = 17;
constexpr int waehr_s = 18;
constexpr int ezp_su = 19;
constexpr int lei_von = 20;
constexpr int lei_bis = 21;
constexpr int re_zahziel = 22;
constexpr int re_zah_dat = 23;
constexpr int ler = 24;
constexpr int ler_nam_s = 25;
constexpr int lei_art_s = 26;
constexpr int bh_stell = 27;
constexpr int bu_land_s = 28;
constexpr int bhfae_betr = 29;
constexpr int bh_satz = 30;
constexpr int pkv_unr_s = 31;
constexpr int pkv_vnr_s = 32;
constexpr int pkv_pnr = 33;
constexpr int pvf_betr = 34;
constexpr int pv_satz = 35;
constexpr int abr_kj = 36;
constexpr int nr = 37;
constexpr int abr_dat = 38;
constexpr int kz_s = 39;
constexpr int bh_erst = 40;
constexpr int bh_eig = 41;
constexpr int bh_dif = 42;
constexpr int pv_tarif_s = 43;
constexpr int pv_erst = 44;
constexpr int pv_eig = 45;
constexpr int pv_dif = 46;
constexpr int su_diff = 47;
constexpr int erl_s = 48;
constexpr int bearb_stat = 49;
constexpr int erf_dat = 50;
constexpr int erf_sb_s = 51;
constexpr int rec_img_s = 52;
constexpr int vertr_s = 53;
} // namespace abr
namespace bempf {
// The same name can carry another number in another file: bnr is 1 here and 4 in scan, ber_s is 2
// here and 6 in scan. Keep the namespace in front of the name when copying code between files.
constexpr int bnr = 1;
constexpr int ber_s = 2;
constexpr int b_iknr_s = 3;
constexpr int name_s = 4;
constexpr int vname_s = 5;
constexpr int str_s = 6;
constexpr int plz = 7;
constexpr int ort_s = 8;
constexpr int geb_dat = 9;
constexpr int amt_bez_s = 10;
constexpr int diensts_s = 11;
constexpr int email_s = 12;
constexpr int telef_s = 13;
constexpr int blz = 14;
constexpr int bank_s = 15;
constexpr int kto_nr = 16;
constexpr int fam_stand_s = 17;
constexpr int iban_s = 18;
constexpr int bic_s = 19;
constexpr int eg_kvnr_s = 20;
constexpr int nur_kv_s = 21;
constexpr int kto_inh_s = 22;
} // namespace bempf
namespace part {
constexpr int id = 1;
constexpr int typ_s = 2;
constexpr int ext_id_s = 3;
constexpr int name_s = 4;
constexpr int vname_s = 5;
constexpr int stras_s = 6;
constexpr int plz = 7;
constexpr int ort_s = 8;
constexpr int blz = 9;
constexpr int bank_s = 10;
constexpr int kto = 11;
constexpr int iban_s = 12;
constexpr int bic_s = 13;
constexpr int geb_dat = 14;
constexpr int j_s = 15;
constexpr int ansp_s = 16;
constexpr int email_s = 17;
constexpr int telef_s = 18;
constexpr int vertrag_s = 19;
constexpr int lar = 20;
constexpr int vertr_typ_s = 21;
} // namespace part
namespace pkvzeit {
// pvtarber shares several of these names at other positions: bhnr is 1 here and 3 there, pkv_nr_s
// 5 and 1, mo_beit 10 and 7.
constexpr int bhnr = 1;
constexpr int ber_s = 2;
constexpr int von = 3;
constexpr int bis = 4;
constexpr int pkv_nr_s = 5;
constexpr int ku_nr_s = 6;
constexpr int pers_nr = 7;
constexpr int erf_dat = 8;
constexpr int erf_sb_s = 9;
constexpr int mo_beit = 10;
constexpr int vertrag_s = 11;
constexpr int erst_satz = 12;
} // namespace pkvzeit
namespace bhsatz {
constexpr int bnr = 1;
constexpr int bh_ber_s = 2;
constexpr int von = 3;
constexpr int bis = 4;
constexpr int vh_satz = 5;
constexpr int bh_stell = 6;
constexpr int abr_typ_s = 7;
constexpr int vertrag_s = 8;
constexpr int ant_vordr_s = 9;
constexpr int egk_nr_s = 10;
constexpr int bu_land_s = 11;
constexpr int rec_einzel_s = 12;
constexpr int erf_dat = 13;
constexpr int erf_sb_s = 14;
} // namespace bhsatz
namespace typ2 {
constexpr int typ1_s = 1;
constexpr int typ2_s = 2;
constexpr int bez_s = 3;
constexpr int erf_dat = 4;
constexpr int erf_sb_s = 5;
} // namespace typ2
namespace pzeit {
// g_ab is 5 both here and in zeit, but g_bis is 7 here and 6 there, because ab_uhrz_s lies between
// the two.
constexpr int id = 1;
constexpr int ityp_s = 2;
constexpr int iutyp_s = 3;
constexpr int key_s = 4;
constexpr int g_ab = 5;
constexpr int ab_uhrz_s = 6;
constexpr int g_bis = 7;
constexpr int bis_uhrz_s = 8;
constexpr int guelt_s = 9;
constexpr int erf_dat = 10;
constexpr int erf_sb_s = 11;
} // namespace pzeit
namespace typ3 {
constexpr int typ1_s = 1;
constexpr int typ2_s = 2;
constexpr int typ3_s = 3;
constexpr int bez_s = 4;
constexpr int erf_dat = 5;
constexpr int erf_sb_s = 6;
} // namespace typ3
namespace info2 {
constexpr int typ_s = 1;
constexpr int utyp_s = 2;
constexpr int key_s = 3;
constexpr int key2_s = 4;
constexpr int bez_s = 5;
constexpr int erf_dat = 6;
constexpr int erf_sb_s = 7;
} // namespace info2
namespace abrrec {
// The 25 fields are converted in two runs, 1 to 15 and 16 to 25, so dat_pv_ant is the first field
// of the second run.
constexpr int kj = 1;
constexpr int id = 2;
constexpr int bh_stell = 3;
constexpr int bhnr = 4;
constexpr int pkv_unr_s = 5;
constexpr int anz_bel = 6;
constexpr int su_bel = 7;
constexpr int su_bh_betr = 8;
constexpr int su_bh_erst = 9;
constexpr int su_bh_dif = 10;
constexpr int dat_bh_ant = 11;
constexpr int dat_bh_ers = 12;
constexpr int su_pv_betr = 13;
constexpr int su_pv_erst = 14;
constexpr int su_pv_dif = 15;
constexpr int dat_pv_ant = 16;
constexpr int dat_pv_ers = 17;
constexpr int erl_s = 18;
constexpr int bearb_stat = 19;
constexpr int su_offen = 20;
constexpr int bh_besch_s = 21;
constexpr int pv_besch_s = 22;
constexpr int bh_antrag_s = 23;
constexpr int erf_dat = 24;
constexpr int erf_sb_s = 25;
} // namespace abrrec
namespace typ1 {
// In typ1 to typ5 the key names typ1_s onwards come first, one more per level, and the other
// fields move up with them: bez_s is 2 here and 6 in typ5, erf_dat 3 and 7. Code written for one
// level cannot reuse its numbers for the next.
constexpr int typ1_s = 1;
constexpr int bez_s = 2;
constexpr int erf_dat = 3;
constexpr int erf_sb_s = 4;
} // namespace typ1
namespace info {
constexpr int typ_s = 1;
constexpr int utyp_s = 2;
constexpr int key_s = 3;
constexpr int kz_s = 4;
// wert1_s is a text variable, which INIT RECORD fills with blanks, while zeit::wert1 has no such
// suffix. The two are not interchangeable, although the names nearly match.
constexpr int wert1_s = 5;
constexpr int wert3 = 6;
constexpr int wert4 = 7;
} // namespace info
namespace pvtarif {
constexpr int pv_untern_s = 1;
constexpr int tarif_s = 2;
constexpr int bez_s = 3;
constexpr int lei_beschr_s = 4;
constexpr int erf_dat = 5;
constexpr int erf_sb_s = 6;
// Stands behind erf_sb_s, so erf_dat and erf_sb_s are not the last two fields in this file. Code
// that counts back from dd_field_count would miss them here, as it would in dia, preisz and
// pvtarber.
constexpr int rueck_rel_s = 7;
} // namespace pvtarif
namespace kueg {
constexpr int kj = 1;
constexpr int bnr = 2;
constexpr int pos = 3;
constexpr int lfd = 4;
constexpr int typ_s = 5;
constexpr int utyp_s = 6;
constexpr int bez_s = 7;
constexpr int su = 8;
constexpr int erf_dat = 9;
constexpr int erf_sb_s = 10;
} // namespace kueg
namespace zeit {
constexpr int typ_s = 1;
constexpr int utyp_s = 2;
constexpr int uutyp_s = 3;
constexpr int key1_s = 4;
constexpr int g_ab = 5;
constexpr int g_bis = 6;
constexpr int wert1 = 7;
constexpr int wert2 = 8;
constexpr int wert3 = 9;
constexpr int wert4_s = 10;
constexpr int wert5_s = 11;
} // namespace zeit
namespace preis {
// Fields 1 to 4 have the same names and numbers in preisz, but field 5 is bez_s here and g_ab
// there. preist already differs at field 3.
constexpr int lei_typ_s = 1;
constexpr int typ_s = 2;
constexpr int vertrag_s = 3;
constexpr int pos_s = 4;
constexpr int bez_s = 5;
constexpr int abr_faeh_s = 6;
constexpr int erf_dat = 7;
constexpr int erf_sb_s = 8;
} // namespace preis
namespace icd10 {
constexpr int icd_s = 1;
constexpr int bez_s = 2;
constexpr int ebene_s = 3;
constexpr int ort_s = 4;
constexpr int art_s = 5;
constexpr int kap_nr_s = 6;
constexpr int grvon_s = 7;
constexpr int code_s = 8;
constexpr int norm_code_s = 9;
constexpr int dreistel_s = 10;
constexpr int vierstel_s = 11;
constexpr int fuenfstel_s = 12;
constexpr int p295_s = 13;
constexpr int p301_s = 14;
constexpr int mort1_c_s = 15;
constexpr int mort2_c_s = 16;
constexpr int mort3_c_s = 17;
constexpr int mort4_c_s = 18;
constexpr int mort_c_s = 19;
constexpr int sex_c_s = 20;
constexpr int sex_feh_t_s = 21;
constexpr int alt_unt_s = 22;
constexpr int alt_ob_s = 23;
constexpr int alt_fe_t_s = 24;
constexpr int exot_s = 25;
constexpr int belegt_s = 26;
constexpr int ifsg_meld_s = 27;
constexpr int ifsg_lab_s = 28;
} // namespace icd10
namespace dia {
constexpr int part_id = 1;
constexpr int ber_s = 2;
constexpr int icd10_s = 3;
constexpr int bez_s = 4;
constexpr int von = 5;
constexpr int bis = 6;
constexpr int typ = 7;
constexpr int ler_id = 8;
constexpr int bel_nr = 9;
constexpr int erf_dat = 10;
constexpr int erf_sb_s = 11;
constexpr int pfad_img_s = 12;
} // namespace dia
namespace abrbf {
constexpr int bnr = 1;
constexpr int bel_kj = 2;
constexpr int datum = 3;
constexpr int ort_von_s = 4;
constexpr int ort_nach_s = 5;
constexpr int grund = 6;
constexpr int bf_mittel = 7;
constexpr int km_verguet = 8;
constexpr int km_entf = 9;
constexpr int unterbr = 10;
constexpr int gesamt = 11;
constexpr int bezug_bnr = 12;
constexpr int abrec_kj = 13;
constexpr int abrec_nr = 14;
constexpr int anz_streck = 15;
// The sixteenth field no longer fits the first run of 15, so it is converted alone in a second
// piece with first_field 15 and count 1.
constexpr int bemerk_s = 16;
} // namespace abrbf
namespace preisz {
constexpr int lei_typ_s = 1;
constexpr int typ_s = 2;
constexpr int vertrag_s = 3;
constexpr int pos_s = 4;
constexpr int g_ab = 5;
constexpr int g_bis = 6;
constexpr int g_s = 7;
constexpr int anzahl = 8;
constexpr int faktor = 9;
constexpr int pu = 10;
constexpr int puw = 11;
constexpr int ezp = 12;
constexpr int ges_preis = 13;
constexpr int erf_dat = 14;
constexpr int erf_sb_s = 15;
constexpr int lei_grup_s = 16;
} // namespace preisz
namespace abrp {
// bel_kj and bel_nr have the same numbers as in abr, but the agreement ends there: abr_kj is 5
// here and 36 in abr, kz_s 27 and 39.
constexpr int bel_kj = 1;
constexpr int bel_nr = 2;
constexpr int pos = 3;
constexpr int lei_typ_s = 4;
constexpr int abr_kj = 5;
constexpr int abr_nr = 6;
constexpr int lei_art_s = 7;
constexpr int grundlage_s = 8;
constexpr int lei_uart_s = 9;
constexpr int lei_dat = 10;
constexpr int lei_bis = 11;
constexpr int netto = 12;
constexpr int abr_ezp = 13;
constexpr int men = 14;
constexpr int faktor = 15;
constexpr int brutto = 16;
constexpr int su_dif = 17;
constexpr int bh_stel = 18;
constexpr int bh_satz = 19;
constexpr int bh_erst = 20;
constexpr int bh_dif = 21;
constexpr int pkv_unr_s = 22;
constexpr int pv_satz = 23;
constexpr int pv_tv_s = 24;
constexpr int pv_erst = 25;
constexpr int pv_dif = 26;
constexpr int kz_s = 27;
// Spelled erf_date in this file, where most of the others have erf_dat and scan has erf_datum.
constexpr int erf_date = 28;
constexpr int erf_sb_s = 29;
constexpr int sperr_s = 30;
constexpr int bh_stat_s = 31;
constexpr int pv_stat_s = 32;
} // namespace abrp
namespace typ4 {
constexpr int typ1_s = 1;
constexpr int typ2_s = 2;
constexpr int typ3_s = 3;
constexpr int typ4_s = 4;
constexpr int bez_s = 5;
constexpr int erf_dat = 6;
constexpr int erf_sb_s = 7;
} // namespace typ4
namespace typ5 {
constexpr int typ1_s = 1;
constexpr int typ2_s = 2;
constexpr int typ3_s = 3;
constexpr int typ4_s = 4;
constexpr int typ5_s = 5;
constexpr int bez_s = 6;
constexpr int erf_dat = 7;
constexpr int erf_sb_s = 8;
} // namespace typ5
namespace vodoc {
constexpr int dok_datum = 1;
constexpr int dok_uhrz_s = 2;
constexpr int dok_size = 3;
// vodoc and vodocr agree in fields 1 to 3 only; field 4 is titel_s here and bempf there.
constexpr int titel_s = 4;
constexpr int suf_s = 5;
constexpr int erf_dat = 6;
constexpr int erf_sb_s = 7;
} // namespace vodoc
namespace votodo {
// This constant has the same name as the namespace bempf. In front of "::" the language looks only
// for namespaces, types and templates, so bempf::bnr still means the field of file BEMPF.
constexpr int bempf = 1;
constexpr int ber_s = 2;
constexpr int typ_s = 3;
constexpr int utyp_s = 4;
constexpr int kj = 5;
constexpr int id = 6;
constexpr int lf = 7;
constexpr int datum = 8;
constexpr int beschreib_s = 9;
constexpr int prio = 10;
constexpr int bearb_stat_s = 11;
constexpr int erl_vh = 12;
constexpr int auft_geb = 13;
constexpr int auft_nehm = 14;
constexpr int ziel_dat = 15;
constexpr int erl_s = 16;
constexpr int erl_dat = 17;
constexpr int ergeb_s = 18;
constexpr int erf_dat = 19;
constexpr int erf_sb_s = 20;
} // namespace votodo
namespace pvtarber {
constexpr int pkv_nr_s = 1;
constexpr int tarif_s = 2;
constexpr int bhnr = 3;
constexpr int ber_s = 4;
constexpr int von = 5;
constexpr int bis = 6;
constexpr int mo_beit = 7;
constexpr int erf_dat = 8;
constexpr int erf_sb_s = 9;
constexpr int anwar_tv_s = 10;
} // namespace pvtarber
namespace pvkvped {
constexpr int pv_untern_s = 1;
constexpr int tarif_s = 2;
constexpr int kv_pd_s = 3;
constexpr int erf_dat = 4;
constexpr int erf_sb_s = 5;
} // namespace pvkvped
namespace preist {
constexpr int lei_typ_s = 1;
constexpr int typ_s = 2;
constexpr int utyp_s = 3;
constexpr int id = 4;
constexpr int pos_s = 5;
constexpr int lfd = 6;
constexpr int absch_s = 7;
constexpr int zif_s = 8;
constexpr int text_s = 9;
constexpr int erf_dat = 10;
constexpr int erf_sb_s = 11;
} // namespace preist
namespace vorg2 {
// Fields 1 to 6 match votodo in name and number, and beschreib_s is 9 in both. Between and behind
// them the lists differ: field 8 is kurz_bez_s here and datum there.
constexpr int bempf = 1;
constexpr int ber_s = 2;
constexpr int typ_s = 3;
constexpr int utyp_s = 4;
constexpr int kj = 5;
constexpr int id = 6;
constexpr int u_id = 7;
constexpr int kurz_bez_s = 8;
constexpr int beschreib_s = 9;
constexpr int obj_id = 10;
constexpr int obj_uid = 11;
constexpr int obj_teil = 12;
constexpr int erf_dat = 13;
constexpr int erf_sb_s = 14;
} // namespace vorg2
namespace vodocr {
constexpr int dok_datum = 1;
constexpr int dok_uhrz_s = 2;
constexpr int dok_size = 3;
constexpr int bempf = 4;
constexpr int ber_s = 5;
constexpr int kj = 6;
constexpr int typ_s = 7;
constexpr int utyp_s = 8;
constexpr int ref_s = 9;
constexpr int erf_dat = 10;
constexpr int erf_sb_s = 11;
} // namespace vodocr

} // namespace qz4
