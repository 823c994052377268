// Read by scripts/check_statement_errors in the suite, never compiled: the
// failed statement's message built by hand in each of its shapes, and
// texts that only look alike.
void probe()
{
    md_wait("Fehler " + md_status_text() + " bei write <abr>!");
    code_message("Fehler " + std::to_string(wolm::status_pair.code) + ", " +
                 std::to_string(wolm::status_pair.sub_code) + " bei delete <typ4>!");
    md_wait("Fehler" + md_str(wolm::status_pair.code) + md_str(wolm::status_pair.sub_code) + " beim Speichern");
    fault = {line, "Fehler " + std::to_string(2000 + err) + ", 0 bei write <icd10>!"};
    md_wait("nicht zurückgenommen: Fehler "_cp850 + md_status_text() + ".");

    // Not a pair of numbers, or built by statement_error_text.
    md_wait("Fehler " + number + " Indexdatei " + name + " ist fehlerhaft!");
    md_wait("Fehler beim Öffnen der Datei "_cp850 + path + ", Zeile " + line);
    md_statement_error(" bei write <abr>!");
    md_wait(statement_error_text(2000 + err, 0, " bei write <icd10>!"));
    // md_wait("Fehler " + md_status_text() + " bei read <abr>!");
}
