// Deleting a partner or a person that other records still name: the record
// is kept, no question is asked, and the message says which records use
// it; once nothing names it the delete goes on as before.
#include "tests/app/masterdata/md_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Table-driven check that the delete routines 83 and 49 refuse a record still in use. Each case
// writes one naming record, reads the target as the mask would, runs the routine and looks at the
// single message. All cases of the table share one database and their records pile up, so an
// expected count includes matching records of earlier cases and the order of the table matters. A
// separate test takes the path where nothing names the partner and the delete goes through.
struct in_use_case {
    const char* name;
    int routine;                 // 83: partner (M11), 49: person (M9)
    double number;               // the partner's, the person's
    const char* code;            // the person's family code
    std::function<void()> user;  // writes the record that names it
    // Label and count as one piece of the message, such as "Diagnosen 2"; the count is the total
    // at that point of the table, not what this case alone added.
    std::string shown;           // what the message names
};

class MasterInUse : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_part, {{part::id, 1}, {part::typ_s, "AB"}, {part::name_s, "Arzt"}});
        store(dd_part, {{part::id, 2}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle"}});
        // Records name this insurer by the text PKV4711, not by its number 3, so the cases for
        // partner 3 match on that text.
        store(dd_part, {{part::id, 3}, {part::typ_s, "PKV"}, {part::name_s, "Kasse"}, {part::ext_id_s, "PKV4711"}});
        store(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "000"}, {bempf::name_s, "Muster"}});
        // Number 6 differs from 5 so that records written for person 5 do not count as uses of the
        // family member.
        store(dd_bempf, {{bempf::bnr, 6}, {bempf::ber_s, "E00"}, {bempf::name_s, "Muster"}});
    }
    // The record the mask shows, read as the mask reads it.
    static void shown_record(const in_use_case& c)
    {
        // A partner is found by its number alone; a person needs number and family code together,
        // so the code stays empty in partner cases.
        if (c.routine == 83)
            fill(dd_part, {{part::id, c.number}});
        else
            fill(dd_bempf, {{bempf::bnr, c.number}, {bempf::ber_s, c.code}});
        ASSERT_TRUE(md_read(c.routine == 83 ? dd_part : dd_bempf));
    }
    static int count(int file) { return wolm::db_file_ops.count[file](file); }
};

TEST_F(MasterInUse, APartnerOrPersonNamedByOtherRecordsIsKeptAndTheMessageSaysByWhat)
{
    // New cases belong where their counts still hold: a further record for person 5 with code 000
    // placed early raises the numbers expected further down.
    const std::vector<in_use_case> cases{
        {"aid office named by a position", 83, 2, "",
         [] { store(dd_abrp, {{abrp::bel_kj, 2025}, {abrp::bel_nr, 1}, {abrp::pos, 1}, {abrp::bh_stel, 2}}); },
         "Einzelpositionen 1"},
        {"aid office named by a billing", 83, 2, "",
         [] { store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bh_stell, 2}}); }, "Abrechnungen 1"},
        {"provider named by a diagnosis", 83, 1, "",
         [] {
             // This diagnosis names two records at once: provider 1 through ler_id and person 5
             // through part_id and code. The person case further down therefore expects "Diagnosen
             // 2", this one plus K29.
             store(dd_dia, {{dia::part_id, 5}, {dia::ber_s, "000"}, {dia::icd10_s, "J06"}, {dia::von, 20250101},
                            {dia::ler_id, 1}});
         },
         "Diagnosen 1"},
        {"provider linked to a price list", 83, 1, "",
         [] {
             // The link holds the partner as text: its type AB and its number 1 padded with zeros
             // to ten digits.
             store(dd_typ4, {{typ4::typ1_s, "VERTV"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                             {typ4::typ4_s, "0000000001"}, {typ4::bez_s, "GOA"}});
         },
         "Vertragszuordnungen 1"},
        {"billing centre of another partner", 83, 1, "",
         [] { store(dd_part, {{part::id, 9}, {part::typ_s, "AB"}, {part::name_s, "Praxis"}, {part::lar, 1}}); },
         "Partner mit diesem Abrechner 1"},
        {"provider with extra information", 83, 1, "",
         [] {
             store(dd_pzeit, {{pzeit::id, 1}, {pzeit::ityp_s, "SYPZU"}, {pzeit::iutyp_s, "SYVBH"}, {pzeit::key_s, "R1"},
                              {pzeit::g_ab, 20250101}});
         },
         "Partner-Zusatzinfos 1"},
        {"contractor of a task", 83, 1, "",
         [] { store(dd_votodo, {{votodo::bempf, 5}, {votodo::ber_s, "000"}, {votodo::lf, 1}, {votodo::auft_nehm, 1}}); },
         "Aufgaben als Auftragnehmer 1"},
        {"insurer named by a contract period", 83, 3, "",
         [] {
             // Person number 8 is not stored by this test, so the period counts for the insurer
             // without adding a use to persons 5 or 6.
             store(dd_pkvzeit,
                   {{pkvzeit::bhnr, 8}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::pkv_nr_s, "PKV4711"}});
         },
         "PKV-Zeitsätze 1"_cp850},
        {"insurer named by a receipt", 83, 3, "",
         [] { store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 7}, {abr::pkv_unr_s, "PKV4711"}}); }, "Belege 1"},
        {"person named by a diagnosis", 49, 5, "000",
         [] { store(dd_dia, {{dia::part_id, 5}, {dia::ber_s, "000"}, {dia::icd10_s, "K29"}, {dia::von, 20250101}}); },
         "Diagnosen 2"},
        {"family member named by a scan", 49, 6, "E00",
         [] { store(dd_scan, {{scan::lfd, 1}, {scan::bhnr, 6}, {scan::ber_s, "E00"}}); }, "Scans 1"},
        {"family member named by a tariff assignment", 49, 6, "E00",
         [] {
             store(dd_pvtarber, {{pvtarber::pkv_nr_s, "PKV4711"}, {pvtarber::tarif_s, "T1"}, {pvtarber::bhnr, 6},
                                 {pvtarber::ber_s, "E00"}, {pvtarber::von, 20200101}});
         },
         "PKV-Tarifzuordnungen 1"},
        {"person named by a task", 49, 5, "000",
         [] { store(dd_votodo, {{votodo::bempf, 5}, {votodo::ber_s, "000"}, {votodo::lf, 2}}); }, "Aufgaben 2"},
        {"person named by a process", 49, 5, "000",
         [] { store(dd_vorg2, {{vorg2::bempf, 5}, {vorg2::ber_s, "000"}, {vorg2::id, 1}}); }, "Vorgänge 1"_cp850},
        {"person named by a document", 49, 5, "000",
         [] {
             store(dd_vodocr, {{vodocr::dok_datum, 20250101}, {vodocr::bempf, 5}, {vodocr::ber_s, "000"},
                               {vodocr::ref_s, "X"}});
         },
         "Dokumentverweise 1"},
        {"entitled person named by a billing", 49, 5, "000",
         [] { store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 2}, {abrrec::bhnr, 5}}); }, "Abrechnungen 1"},
    };
    const std::string prefix = "Der Datensatz wird noch verwendet und kann nicht gelöscht werden: "_cp850;
    for (const in_use_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The naming record is written before the count is taken, because the billing centre case
        // adds partner 9 to the very file that is counted.
        c.user();
        const int file = c.routine == 83 ? dd_part : dd_bempf;
        const int before = count(file);
        shown_record(c);
        forget_messages();
        // A question would use up this key and be answered with no. One key left afterwards proves
        // that none was asked, which relies on each round starting with just this key.
        keys({'n'});  // "Nein", were the delete to ask
        app_dispatch(c.routine);
        EXPECT_EQ(keys_left(), 1) << "a question was asked";
        EXPECT_EQ(count(file), before);
        // The users of the cases before stay: each case adds its own.
        const std::vector<std::string> texts = shown();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].substr(0, prefix.size()), prefix);
        // Searched for within the text, since the message can list further uses: by the contractor
        // case, partner 1 is also named by a diagnosis, a price list, partner 9 and extra
        // information.
        EXPECT_NE(texts[0].find(c.shown), std::string::npos) << texts[0];
    }
}

// Guards the match by insurer number: were two empty texts taken as equal, the receipt without an
// insurer would count as a use of partner 4 and block its delete.
TEST_F(MasterInUse, AnInsurerNumberLeftEmptyNamesNothing)
{
    // A receipt without an insurer and a partner of another type with no
    // insurer number: the partner is deleted after the question.
    store(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
    // The type is PKV as for partner 3, but ext_id_s is left out, so there is no number a receipt
    // could name.
    store(dd_part, {{part::id, 4}, {part::typ_s, "PKV"}, {part::name_s, "Neu"}});
    fill(dd_part, {{part::id, 4}});
    ASSERT_TRUE(md_read(dd_part));
    forget_messages();
    keys({wolm::key_return});
    app_dispatch(83);
    EXPECT_EQ(shown(), std::vector<std::string>{"Der Datensatz wurde gelöscht"_cp850});
    // Three partners from SetUp plus partner 4 make four; one deleted leaves three.
    EXPECT_EQ(count(dd_part), 3);
}

} // namespace
