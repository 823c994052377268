// libFuzzer target: any bytes as a save journal left behind, read as the
// start reads it before a roll-back. A journal read whole is applied, each
// change to the file its entry names: so every change read must be an
// entry of the bytes exactly as a save writes it (head with its file number,
// record and check), never one whose file number or record came from
// damaged or crafted bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/save/save_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const qz4::journal_content content = qz4::save_journal_parse(bytes);
    if (!content.damage.empty())
        return 0;
    std::size_t from = 0;
    for (const qz4::journal_change& c : content.changes) {
        const std::size_t at = bytes.find(qz4::save_journal_entry(c), from);
        if (at == std::string::npos)
            __builtin_trap();
        from = at + 1;
    }
    return 0;
}
