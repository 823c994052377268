// Read by scripts/check_statement_errors in the suite, never compiled: the
// status pair reached directly in each of its shapes, and what reaches it
// through app/common/ or only names it.
void probe()
{
    const std::string pair = std::to_string(wolm::status_pair.code) + ", " + std::to_string(wolm::status_pair.sub_code);
    std::string text = "Fehler ";
    text += std::to_string(status_pair.sub_code);
    md_wait(std::format("Fehler {}, {} bei write <abr>!", wolm::status_pair.code, wolm::status_pair.sub_code));
    const wolm::status_pair_t status =
        wolm::status_pair;
    wolm::status_set(0, 0);
    const wolm::kept_values kept(wolm::status_pair);
    if (wolm::db_status_ok() || wolm::db_status_is(wolm::st_not_found))
        return;

    // Through app/common/, or only named.
    if (md_status_code() != 0 || !md_ok())
        md_wait(statement_error_text(" bei write <abr>!") + md_status_text());
    const status_value kept_pair = md_status();
    md_set_status(kept_pair);
    md_wait("status_pair");  // wolm::status_pair.code
    /* wolm::status_set(1, 2); */
    const kept_status kept_status_pair;
}
