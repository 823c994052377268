// A data file's record kept for a scope and put back at its end.
#include "app/common/kept_record.h"

#include "app/common/app_toolkit.h"

namespace qz4 {

kept_record::kept_record(int file) : file_(file), text_(md_record_text(file)) {}

kept_record::~kept_record()
{
    if (put_back_at_end_ && std::uncaught_exceptions() == exceptions_)
        put_back();
}

void kept_record::put_back() const { md_put_record_text(file_, text_); }

} // namespace qz4
