#pragma once
// A scoped keeping of a data file's record: kept_record keeps the file's
// record variables as text when it is made and puts them back when its
// scope ends, also when the scope is left by an early return. For a step
// that reads or clears the file's record on the way (a count, a look-up,
// a READ by another key) and must leave the record as it found it:
//
//     const kept_record kept(dd_abr);
//     if (!md_read(dd_abr, 3))
//         return false;      // the record is put back here
//     ...                    // and here
//
// put_back() puts the kept text back at once (the end of the scope still
// puts it back); keep_as_is() leaves the record as it is at the end of the
// scope, for a path that goes on from what it read or wrote. A scope left
// by an exception (a page switch) leaves the record as it stands: the step
// was not finished.
#include <exception>
#include <string>

namespace qz4 {

class kept_record {
public:
    explicit kept_record(int file);
    ~kept_record();
    kept_record(const kept_record&) = delete;
    kept_record& operator=(const kept_record&) = delete;

    // The kept text into the record variables now.
    void put_back() const;
    // The end of the scope leaves the record as it is then.
    void keep_as_is() { put_back_at_end_ = false; }
    // The record as it was kept.
    const std::string& text() const { return text_; }

private:
    int file_;
    std::string text_;
    bool put_back_at_end_ = true;
    int exceptions_ = std::uncaught_exceptions();
};

} // namespace qz4
