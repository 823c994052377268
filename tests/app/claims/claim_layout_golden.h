/*
 * Supplies the expected side of a text comparison: a name goes in, and the complete text that a
 * printed layout has to produce comes out. On the other side, print_lines turns the print file
 * into UTF-8 lines, printed_text joins them, and expect_golden tests the two strings for plain
 * equality, so one differing character, column or line order fails a test. The table is constant
 * and nothing else is kept between calls, so lookups may come in any order. When expect_golden is
 * told to write its texts to a folder, it returns before it asks for anything here.
 */
#pragma once
// Golden texts of the claim layouts (the lines of a print file that are not
// blank, trailing blanks cut), as printed over the billing fixture.
#include <map>
#include <string>

namespace claim_layout_golden {

// Looks the name up exactly, case included, and hands back a copy, so a caller may keep or change
// the result without touching the table. The same name serves expect_golden as the file name when
// it writes a text out: "letter_pkv" becomes letter_pkv.txt, whose content is what belongs between
// the raw string's parentheses under that key. A renamed key therefore has to be renamed in the
// tests that pass it. The function is inline because it is defined in a header; all sources
// including it then share one definition and one table.
inline std::string text(const std::string& name)
{
    // Built once, on the first call. Each raw string starts right behind its opening parenthesis,
    // so the first line's indentation counts, and it closes on a line of its own because
    // printed_text ends every line with a newline. Printed dates and times such as 03.03.25 10:00
    // are compared too, so a run must print the same ones. Amounts must agree when edited: in
    // control_sheet, receipts 1 and 2 carry the X under B and give 100,00 + 40,00 = 140,00, while
    // all three carry it under P and give 200,00. In transport_annex, 120,00 km at 0,30 make
    // 36,00; the 2 under Strecken does not double it.
    static const std::map<std::string, std::string> texts = {
        {"control_sheet", R"(                                                                                                                                     R55
      Abrechnungs-Kalenderjahr:     2025
      Abrechnungs-Nummer:              1
      Anspruchsträger:              Jörg Weiß                                  Abrechnungssumme:      0,00
     ┌────┬──────────┬───────────┬────────┬────────┬────────┬─┬─┬───────────────────────────────┬──────────┬──────────────────────────────┐
     │KJ  │Beleg-Nr  │REC-Datum  │REC-Nett│Erst.Bet│ Differ │B│P│Leistungserbringername         │RE-Zahldat│Leistungsart                  │
     ├────┼──────────┼───────────┼────────┼────────┼────────┼─┼─┼───────────────────────────────┼──────────┼──────────────────────────────┤
     │2025│         1│ 15.01.2025│  100,00│   90,00│    0,00│X│X│Roth                           │01.02.2025│Arztbehandlung              A │
     │2025│         2│ 15.01.2025│   40,00│   20,00│    0,00│X│X│Roth                           │01.02.2025│Arztbehandlung              C │
     │2025│         3│ 15.01.2025│   60,00│   60,00│    0,00│ │X│Roth                           │01.02.2025│Beförderungskosten          P │
     ├────┴──────────┴───────────┼────────┼────────┼────────┼─┴─┴───────────────────────────────┴──────────┴──────────────────────────────┘
     │                Summe      │  200,00│  170,00│    0,00│
     └───────────────────────────┴────────┴────────┴────────┘
      Davon direkt mit der PKV abgerechnete abgerechneter Betrag =                    40,00
     ┌───────────┬────────┬────────────────────────────────────────────────────┬──────────┬────────────┬────────┬────────────┬────────────┐
     │Abr.Summe  │Adressat│ Bearbeitungsstatus                                 │Datum     │Handzeichen │Off-Betr│ Erst.Betrag│ Erst.Datum │
     ├───────────┼────────┼────────────────────────────────────────────────────┼──────────┼────────────┼────────┼────────────┼────────────┤
     │    140,00 │Beih/GKV│                                                    │10.03.2025│            │   70,00│      70,00 │            │
     │           │        │                                                    │          │ __________ │        │ _______    │ __________ │
     ├───────────┼────────┼────────────────────────────────────────────────────┼──────────┼────────────┼────────┼────────────┼────────────┤
     │    200,00 │PKV     │                                                    │11.03.2025│            │  110,00│     100,00 │            │
     │           │        │                                                    │__ __ ____│ __________ │        │ _______    │ __________ │
     └───────────┴────────┴────────────────────────────────────────────────────┴──────────┴────────────┴────────┴────────────┴────────────┘
)"},
        {"letter_aid_office", R"(         Jörg Weiß                                       01067  Dresden
                                                         Elbweg 3
         ────────────────────────────────────────────────────────────────────────────────
                                                         Vers-Nummer: A123456789
                                                         Datum:       03.03.25
         Jörg Weiß, Elbweg 3, 01067 Dresden
         Landesamt für Besoldung                         Bankverbindung:
         Beihilfestelle                                  DKB
         Amtsplatz 2                                     BLZ:   12030000
         01067 Dresden                                   Kto:       202051
                                                         IBAN:  DE02120300000000202051
                                                         BIC:   BYLADEM1001
         Beihilfeantrag für Jörg Weiß
         Abrechnungsjahr 2025
         Abrechnung Nr. 1
         Summe 120,00 €
         Sehr geehrte Damen und Herren,
         beiliegend übersende ich Ihnen die gesammelten Rechnungen sowie die Aufstellungen
         der in Anspruch genommenen Leistungen mit der Bitte um Erstattung.
         Mit freundlichen Grüßen
         ──────────────────────────────
         Jörg Weiß
         Anlagen:
         ────────
         - Auflistung der in Anspruch genommenen Leistungen
         - Rechnungsunterlagen
)"},
        {"letter_pkv", R"(         Jörg Weiß                                       01067  Dresden
                                                         Elbweg 3
         ────────────────────────────────────────────────────────────────────────────────
                                                         PKV-Nr:      SUED1
                                                         Kunden-Nr:
                                                         Datum:       03.03.25
         Jörg Weiß, Elbweg 3, 01067 Dresden
         Landesamt für Besoldung                         Bankverbindung:
         Beihilfestelle                                  DKB
         Amtsplatz 2                                     BLZ:   12030000
         01067 Dresden                                   Kto:       202051
                                                         IBAN:  DE02120300000000202051
                                                         BIC:   BYLADEM1001
         Abrechung Leistungen für Jörg Weiß
         Abrechnungsjahr 2025
         Sehr geehrte Damen und Herren,
         beiliegend übersende ich Ihnen die gesammelten Rechnungen sowie die Aufstellungen
         der in Anspruch genommenen Leistungen mit der Bitte um Erstattung.
         Den zustehenden Gesamtbetrag überweisen Sie bitte auf das o.a. Bankkonto.
         Mit freundlichen Grüßen
         ──────────────────────────────
         Jörg Weiß
         Anlagen:
         ────────
         - Auflistung der in Anspruch genommenen Leistungen
         - Rechnungsunterlagen
)"},
        {"position_list", R"(R58                                                                                                                                                  03.03.25 10:00 Seite   1
 Kostenträger:         Landesamt für Besoldung
                       Amtsplatz 2
                       70173 Stuttgart
 Name/Vorname:         Weiß, Jörg                           Geburtsdatum:
 Vers.-Nr:
 Abrechnungs.-Nr:      2025      1
                       Beihilfeantrag
 ┌─────┬─────┬─────┬───────────┬───────┬───────────────────────┬───────────┬─────────────────────────────────────────────────────────────────────────────────┬───────────────┐
 │Jahr │Beleg│Pos. │ Datum     │ LA*2  │Lei-Erbringer          │ Lei-Posit │ Leistungsart-Bezeichnung                                                        │   Betrag      │
 ├─────┼─────┼─────┼───────────┼───────┼───────────────────────┼───────────┼─────────────────────────────────────────────────────────────────────────────────┼───────────────┤
 │2025 │   1 │   1 │10.01.2025 │ AB    │Roth                   │ 1234      │Beratung, auch telefonisch                                                       │     60,00     │
 ├─────┼─────┼─────┼───────────┼───────┼───────────────────────┼───────────┼─────────────────────────────────────────────────────────────────────────────────┼───────────────┤
 │2025 │   1 │   2 │10.01.2025 │ AB    │Roth                   │ 1234      │Beratung, auch telefonisch                                                       │     40,00     │
 └─────┴─────┴─────┴───────────┴───────┴───────────────────────┴───────────┴─────────────────────────────────────────────────────────────────────────────────┴───────────────┘
                                                                                                                               Summe Rechnungsbeleg               100,00
 ├─────┼─────┼─────┼───────────┼───────┼───────────────────────┼───────────┼─────────────────────────────────────────────────────────────────────────────────┼───────────────┤
 │2025 │   2 │   1 │10.01.2025 │ AB    │Roth                   │ 1234      │Beratung, auch telefonisch                                                       │     40,00     │
 └─────┴─────┴─────┴───────────┴───────┴───────────────────────┴───────────┴─────────────────────────────────────────────────────────────────────────────────┴───────────────┘
                                                                                                                               Summe Rechnungsbeleg                40,00
                                                                                                                                                             ┌───────────────┐
                                                                                                                               Summe Abrechnung              │    140,00     │
                                                                                                                                                             └───────────────┘
  *1   000=Anspruchsträger, E01=Ehegatte, K01=Kind 1, K02=Kind 2, ...
  *2   Leistungsart:
       AB=Arztbehandlung, ZB=Zahnbehandlung, RP=Rezept, HM=Hilfsmittel,HMB=Hilfsmittel-Brille, KH=Krankenhausbehandlung,
       KB=Kieferbruchbehandlung, SO=Sonstiges, HP=Heilpraktiker, BF=Beförderungskosten
  *3   Rechnungsbetrag reduziert um PKV-Leistung, da Leistungserbringer direkt mit PKV abrechnet
  Bitte überweisen sie die Erstattungsbeträge für die eingereichten Rechnungen auf:
  IBAN:     DE02120300000000202051
  BIC:      BYLADEM1001
  Inhaber:  Jörg Weiß
)"},
        {"receipt_list_pv", R"(   Kostenträger:         Süd Kranken                                                                                Datum: 03.03.25   10:00:00 Seite   1
                         Praxisweg 1                                                                                Anspruchsträger-Nummer:            1
                         80331 München                                                                                                               R52
   Name/Vorname:         Weiß, Jörg                           Geburtsdatum:
   Vers.-Nr:
   Abrechnungs.-Nr:      2025      1
                         Antrag auf Erstattung
  ┌───────────┬───────┬───────────────────────────────────────────────────────────────┬──────────────────────────┬────────┬───────────┬──────────────────┐
  │Beleg-     │ Angeh │                                                     Rechn-    │                          │ Leist- │  Beihilfe/│ Rechnungs-       │
  │Nummer     │ Nr *1 │Name                         Vorname                 Datum     │ Leistungserbringer       │ Art *2 │  Kosterst.│ Betrag           │
  ├───────────┼───────┼───────────────────────────────────────────────────────────────┼──────────────────────────┼────────┼───────────┼──────────────────┤
  │    2025/1 │ 000   │ Weiß                        Jörg                   15.01.2025 │ Roth                     │ AB     │     50,00 │     100,00       │
  │    2025/2 │ 000   │ Weiß                        Jörg                   15.01.2025 │ Roth                     │ AB     │      0,00 │       0,00       │
  │    2025/3 │ 000   │ Weiß                        Jörg                   15.01.2025 │ Roth                     │ AB     │      0,00 │       0,00  *3   │
  │    2025/4 │ 000   │ Weiß                        Jörg                   15.01.2025 │ Roth                     │ AB     │      0,00 │      40,00       │
  └───────────┴───────┴───────────────────────────────────────────────────────────────┼──────────────────────────┴────────┼───────────┼──────────────────┤
   Anzahl          4                                                                  │ Endsumme                          │     50,00 │     140,00       │
                                                                                      └───────────────────────────────────┴───────────┴──────────────────┘
   *1   000=Anspruchsträger, E01=Ehegatte, K01=Kind 1, K02=Kind 2, ...
   *2   Leistungsart:
        AB=Arztbehandlung, ZB=Zahnbehandlung, RP=Rezept, HM=Hilfsmittel,HMB=Hilfsmittel-Brille, KH=Krankenhausbehandlung,
        KB=Kieferbruchbehandlung, SO=Sonstiges, HP=Heilpraktiker, BF=Beförderungskosten
   *3   Rechnungsbetrag reduziert um PKV-Leistung, da Leistungserbringer direkt mit PKV abrechnet
   Bitte überweisen sie die Erstattungsbeträge für die eingereichten Rechnungen auf:  │  Zwischensumme                     │    50,00 │     140,00       │
   IBAN      DE02120300000000202051                                                   └────────────────────────────────────┴──────────┴──────────────────┘
   BIC       BYLADEM1001
   Inhaber   Jörg Weiß
)"},
        {"transport_annex", R"(  Beförderungskosten    Anlage zur Abrechnung      2025        1                                                                                      R56
  Name/Vorname:         Jörg Weiß
                        Beihilfeantrag
 ╔═══════════╦═════════════════╦══════════════════════════════════════════════════════════════════════════════════════════════════════════════════════════╗
 ║ Beleg-Nr  ║ Beförd.-Datum   ║ Erläuterungen                                                                                                            ║
 ╠═══════════╬═════════════════╬════════════════════════════════════════════════════╦═════════════════════════════════════════════════════════════════════╣
 ║         3 ║  12.01.2025     ║ von:  Dresden                                      ║                                                                     ║
 ║           ║                 ║ nach: Leipzig                                      ║                                                                     ║
 ╠═══════════╩═════════════════╬════════════════════════════════════════════════════╩═════════════════════════════════════════════════════════════════════╣
 ║                             ║ Beleg Hauptleistg          1  AB    Arztbehandlung                                                                       ║
 ║                             ║ Beförderungsmittel         0                                                                                             ║
 ║                             ║ Beförderung durch          7        Roth, Eva                                                                            ║
 ║                             ║ KM-Vergütung            0,30 €                                                                                           ║
 ║                             ║ Entfernung            120,00 km    ┌ Bemerkung    ─────────────────────────────────────────────────────────────────────┐ ║
 ║                             ║ Strecken                   2       │ aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa                      │ ║
 ║                             ║ Unterbringungskosten    0,00 €     │ bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb                      │ ║
 ║                             ║ ───────────────────────────────    │ cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc                      │ ║
 ║                             ║ Gesamtkosten           36,00 €     └───────────────────────────────────────────────────────────────────────────────────┘ ║
 ╠═══════════╬═════════════════╬════════════════════════════════════════════════════╦═════════════════════════════════════════════════════════════════════╣
 ╚═════════════════════════════╩══════════════════════════════════════════════════════════════════════════════════════════════════════════════════════════╝
)"},
    };
    // Uses find because the table is const: operator[] would not compile on it, and on a
    // changeable map it would insert an empty text for an unknown name. Such an empty text would
    // equal the result of printed_text for a print file without any printed line, so a misspelled
    // name could pass unnoticed.
    const auto it = texts.find(name);
    // The end test has to come first, since an end iterator must not be dereferenced. An unknown
    // name yields a marker that no print can match: printed_text returns either an empty string or
    // text ending in a newline, and the marker is neither. With a key such as "letter_pvk"
    // expect_golden thus fails, showing the marker beside the text really printed and the name
    // asked for. Keep the marker non-empty and without a final newline if it is reworded. The
    // explicit std::string gives both branches the same type, so the found text is copied out of
    // the table.
    return it == texts.end() ? std::string("<no golden text>") : it->second;
}

} // namespace claim_layout_golden
