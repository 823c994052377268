#pragma once
// The printers of the desktop's print system (CUPS), as Qt's print support
// lists them.
#include <string>
#include <vector>

namespace plat {

struct printer_queue {
    std::string name;    // the queue's name (code page 850), the key of the printer
    std::string model;   // make and model as the print system describes it (code page 850)
    bool is_default = false;
};

// Every queue, the system's default printer marked; empty when there is no
// print system or no printer.
std::vector<printer_queue> printer_queues();

} // namespace plat
