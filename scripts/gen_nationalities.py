#!/usr/bin/env python3
"""Writes app/prices/nationality_table.cpp: the 189 nationalities of the
general set-up, in the order they are written, with the German name of the
country of each vehicle registration code.

The names come from Debian's iso-codes (ISO 3166-1, and 3166-3 for a country
that no longer exists) and its German catalogue; a few rows keep the
program's own texts. With --check FILE it writes nothing and exits 1 when
FILE differs from what it would write (the test suite runs it so).
"""
import gettext
import json
import sys

ISO_DIR = "/usr/share/iso-codes/json"
LOCALE_DIR = "/usr/share/locale"

# Vehicle registration code -> ISO 3166 alpha-2 code, in the order written.
# None: the row keeps the program's own text (OWN_TEXTS).
ROWS = [
    ("ET", None), ("ETH", "ET"), ("AFG", "AF"), ("AL", "AL"), ("DZ", "DZ"), ("AND", "AD"),
    ("ANG", "AO"), ("AB", "AG"), ("RA", "AR"), ("AR", "AM"), ("AZ", "AZ"), ("AUS", "AU"),
    ("BS", "BS"), ("BRN", "BH"), ("BD", "BD"), ("BDS", "BB"), ("BY", "BY"), ("B", "BE"),
    ("BH", "BZ"), ("BEN", "BJ"), ("BHU", "BT"), ("BOL", "BO"), ("BIH", "BA"), ("RB", "BW"),
    ("BR", "BR"), ("BRU", "BN"), ("BG", "BG"), ("D", None), ("BF", "BF"), ("RU", "BI"),
    ("RCH", "CL"), ("RC", None), ("CHI", None), ("CR", "CR"), ("CI", "CI"), ("DK", "DK"),
    ("WD", "DM"), ("DOM", "DO"), ("EC", "EC"), ("EL", "SV"), ("ER", "ER"), ("EST", "EE"),
    ("FR", "FO"), ("FAL", "FK"), ("FJI", "FJ"), ("FIN", "FI"), ("F", "FR"), ("GAB", "GA"),
    ("WAG", "GM"), ("GE", "GE"), ("GH", "GH"), ("GBZ", "GI"), ("WG", "GD"), ("GR", "GR"),
    ("GB", None), ("GBA", None), ("GBG", None), ("GBJ", None), ("GBM", None), ("GCA", "GT"),
    ("GUI", "GN"), ("GUY", "GY"), ("RH", "HT"), ("HN", "HN"), ("HK", "HK"), ("IND", "IN"),
    ("RI", "ID"), ("IRQ", "IQ"), ("IR", "IR"), ("IRL", "IE"), ("IS", "IS"), ("IL", "IL"),
    ("I", "IT"), ("JA", "JM"), ("J", "JP"), ("JEM", "YE"), ("JOR", "JO"), ("YU", None),
    ("K", "KH"), ("KAM", "CM"), ("CDN", "CA"), ("KZ", "KZ"), ("Q", "QA"), ("EAK", "KE"),
    ("KS", "KG"), ("CO", "CO"), ("RGB", "GW"), ("CB", "CG"), ("ROK", "KR"), ("HR", "HR"),
    ("C", "CU"), ("KWT", "KW"), ("LAO", "LA"), ("LS", "LS"), ("LV", "LV"), ("RL", "LB"),
    ("LBA", "LR"), ("LBY", "LY"), ("FL", "LI"), ("LT", "LT"), ("L", "LU"), ("RM", "MG"),
    ("MK", "MK"), ("MW", "MW"), ("MAL", "MY"), ("MDI", "MV"), ("RMM", "ML"), ("M", "MT"),
    ("MA", "MA"), ("RIM", "MR"), ("MS", "MU"), ("MEX", "MX"), ("MI", "FM"), ("MD", "MD"),
    ("MC", "MC"), ("MNG", "MN"), ("MOC", "MZ"), ("MYA", "MM"), ("NAM", "NA"), ("NEP", "NP"),
    ("NZ", "NZ"), ("NIC", "NI"), ("NA", "AN"), ("NL", "NL"), ("RN", "NE"), ("WAN", "NG"),
    ("N", "NO"), ("A", None), ("OM", "OM"), ("PK", "PK"), ("PA", "PA"), ("PAP", "PG"),
    ("PY", "PY"), ("PE", "PE"), ("RP", "PH"), ("PL", "PL"), ("P", "PT"), ("RWA", "RW"),
    ("RO", "RO"), ("RUS", "RU"), ("SAL", "SB"), ("WL", "LC"), ("WV", "VC"), ("Z", "ZM"),
    ("WS", None), ("RSM", "SM"), ("SAN", "SH"), ("STO", "ST"), ("KSA", "SA"), ("S", "SE"),
    ("CH", "CH"), ("SN", "SN"), ("SY", "SC"), ("WAL", "SL"), ("ZW", "ZW"), ("SGP", "SG"),
    ("SK", "SK"), ("SLO", "SI"), ("SP", "SO"), ("E", "ES"), ("SRL", "LK"), ("STK", "KN"),
    ("SUD", "SD"), ("ZA", "ZA"), ("SME", "SR"), ("SD", "SZ"), ("SYR", "SY"), ("TJ", "TJ"),
    ("EAT", "TZ"), ("THA", "TH"), ("RT", "TG"), ("TT", "TT"), ("TSD", "TD"), ("CZ", "CZ"),
    ("TN", "TN"), ("TR", "TR"), ("TM", "TM"), ("EAU", "UG"), ("UA", "UA"), ("H", "HU"),
    ("ROU", "UY"), ("UZ", "UZ"), ("V", "VA"), ("YV", "VE"), ("UAE", "AE"), ("USA", None),
    ("VN", "VN"), ("RCA", "CF"), ("CY", None),
]

# The rows whose texts are the program's own, byte for byte.
OWN_TEXTS = {
    "ET": "Ägypten",
    "D": "Bundesrepublik Deutschland",
    "A": "Östereich",
    "GB": "Bereinigtes Königreich (Großbritannien)",
    "GBA": "Alderney",
    "GBG": "Guersney",
    "GBJ": "Jersey",
    "GBM": "Insel Man",
    "YU": "Jugoslawien (Serbien/Montenegro)",
    "RC": "China (Taiwan)",
    "CHI": "China (Volksrepublik)",
    "WS": "Sambia (Westsamoa)",
    "USA": "Vereinigte Staaten von äAmerika",
    "CY": "Zypern",
}


def german_names():
    names = {}
    for standard, key in (("3166-3", "alpha_2"), ("3166-1", "alpha_2")):
        with open(f"{ISO_DIR}/iso_{standard}.json", encoding="utf-8") as f:
            entries = json.load(f)[standard]
        german = gettext.translation(f"iso_{standard}", LOCALE_DIR, languages=["de"])
        for e in entries:
            if key in e:
                names[e[key]] = german.gettext(e["name"])
    return names


def table_text():
    names = german_names()
    lines = []
    for code, iso in ROWS:
        name = OWN_TEXTS[code] if iso is None else names[iso]
        name = name.replace("\u2019", "'")
        name.encode("cp850")  # every name must be a text of the program
        if len(name) > 80:
            raise SystemExit(f"{code}: name longer than 80 characters")
        lines.append(f'    {{"{code}", "{name}"_cp850}},')
    if len(ROWS) != 189 or len({c for c, _ in ROWS}) != 189:
        raise SystemExit("189 distinct codes expected")
    return (
        "// Generated by scripts/gen_nationalities.py from Debian's iso-codes; do not edit.\n"
        '#include "app/prices/nationality_table.h"\n\n'
        '#include "runtime/cp850_text.h"\n\n'
        "namespace qz4 {\n\n"
        "using namespace wolm::literals;\n\n"
        "const nationality nationalities[nationality_count] = {\n"
        + "\n".join(lines)
        + "\n};\n\n} // namespace qz4\n"
    )


def main():
    text = table_text()
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="utf-8") as f:
            same = f.read() == text
        if not same:
            print(f"{sys.argv[2]} differs from the table iso-codes gives", file=sys.stderr)
        sys.exit(0 if same else 1)
    with open("app/prices/nationality_table.cpp", "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
