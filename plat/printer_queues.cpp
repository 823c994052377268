// Printers from CUPS through Qt's print support.
#include "plat/printer_queues.h"

#include <QPrinterInfo>

#include "plat/codepage.h"
#include "plat/window_registry.h"

namespace plat {

std::vector<printer_queue> printer_queues()
{
    // Has to come before the first QPrinterInfo call, because Qt's print support relies on the
    // application object.
    detail::ensure_gui();
    std::vector<printer_queue> queues;
    const QString default_name = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        printer_queue q;
        q.name = utf8_to_cp850(info.printerName().toStdString());
        q.model = utf8_to_cp850(info.makeAndModel().toStdString());
        // Compared as Qt's own strings, before the code page conversion. Without a default printer
        // default_name is empty.
        q.is_default = info.printerName() == default_name;
        queues.push_back(std::move(q));
    }
    return queues;
}

} // namespace plat
