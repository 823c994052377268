#pragma once
// The status pair of the last database or file statement as the routines
// reach it: its code, the pair set, and the pair kept to be put back after
// a step that must leave it as it was. 0/0 is md_ok (app_toolkit.h), the
// pair as text md_status_text (status_text.h) and a failed statement's
// message statement_error_text (statement_error.h): nothing else reads the
// sub-code (scripts/check_statement_errors refuses the pair itself used
// outside app/common/).

namespace qz4 {

// The code of the last statement (0: no fault of any kind).
int md_status_code();

// The pair := (code, sub_code); the code alone, the sub-code as it is.
void md_set_status(int code, int sub_code);
void md_set_status_code(int code);

// The pair as a value, to be put back by md_set_status.
class status_value {
public:
    int code() const { return code_; }

private:
    friend status_value md_status();
    friend void md_set_status(const status_value& status);
    int code_ = 0;
    int sub_code_ = 0;
};

status_value md_status();
void md_set_status(const status_value& status);

// The pair kept for a scope and put back when the scope ends, however it
// is left.
class kept_status {
public:
    kept_status() : kept_(md_status()) {}
    ~kept_status() { md_set_status(kept_); }
    kept_status(const kept_status&) = delete;
    kept_status& operator=(const kept_status&) = delete;

private:
    status_value kept_;
};

} // namespace qz4
