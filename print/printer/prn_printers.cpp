// Resolving a printer name:
// - "prn": the default printer (the PDF writer on the program's file while
//   the print system names none).
// - A name that does not begin with "@", is none of "lpt1".."lpt3", no
//   port name, and not "com1".."com4" while printing goes through the
//   driver: the default printer with its port replaced by the name (so a
//   file name prints into that file). Without a default printer the PDF
//   writer takes the name as its file.
// - Otherwise the printers are searched: "@X" matches the printer whose
//   device name is X (any letter case), printing on its first port; any
//   other name matches every printer whose ports hold it. The first match
//   is taken; several set the ambiguity flag.
// Port names compare ignoring letter case and one trailing ':'.
#include "print/printer/prn_printers.h"

#include <cstring>

#include "plat/printer_queues.h"
#include "print/printer/prn_state.h"
#include "runtime/channel_name.h"
#include "runtime/channel_ports.h"
#include "runtime/print_settings.h"

namespace wolm {

printer_config printer_setup;
const char* const pdf_writer_name = "PDF";
prn_device_factory_fn prn_device_factory = prn_make_device;
prn_pdf_file_fn prn_default_pdf_file = nullptr;

namespace {

constexpr std::size_t printers_read = 199;

std::vector<std::string> split_commas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == ',') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool one_of(const std::string& name, std::initializer_list<const char*> ports)
{
    for (const char* p : ports)
        if (__ch_port_equal(name.c_str(), p))
            return true;
    return false;
}

bool is_port_key(const std::string& name)
{
    for (const std::string& p : printer_setup.ports)
        if (__ch_port_equal(name.c_str(), p.c_str()))
            return true;
    return false;
}

} // namespace

void prn_load_printers()
{
    printer_setup = printer_config{};
    for (const plat::printer_queue& q : plat::printer_queues()) {
        printer_setup.printers.push_back(printer_entry{q.name, "CUPS", {q.name}, {prn_automatic_bin}});
        printer_setup.ports.push_back(q.name);
        if (q.is_default)
            printer_setup.default_printer = q.name + ",CUPS," + q.name;
    }
    std::vector<const char*> names;
    for (const std::string& p : printer_setup.ports)
        names.push_back(p.c_str());
    ch_set_port_names(names.data(), static_cast<int32_t>(names.size()));
}

namespace {
bool printers_pending = false;
}

void prn_printers_when_needed()
{
    printers_pending = true;
    ch_set_port_loader(prn_ensure_printers);
}

void prn_ensure_printers()
{
    if (!printers_pending)
        return;
    printers_pending = false;
    ch_set_port_loader(nullptr);
    if (printer_setup.default_printer.empty() && printer_setup.printers.empty() && printer_setup.ports.empty())
        prn_load_printers();
}

int prn_default_printer(printer_info& out)
{
    if (printer_setup.default_printer.empty()) {
        const std::string file = prn_default_pdf_file ? prn_default_pdf_file() : std::string();
        if (file.empty())
            return 0;
        out = printer_info{pdf_writer_name, pdf_writer_name, file, 1};
        return 1;
    }
    const std::vector<std::string> parts = split_commas(printer_setup.default_printer);
    if (parts.size() != 3)
        return 0;
    out = printer_info{parts[1], parts[0], parts[2], 1};
    return 1;
}

const printer_entry* prn_printer_entry(const std::string& device)
{
    for (const printer_entry& e : printer_setup.printers)
        if (e.device == device)
            return &e;
    return nullptr;
}

int __prn_resolve_printer(const std::string& name, printer_info& out, int& ambiguous)
{
    prn_ensure_printers();
    ambiguous = 0;
    printer_info def;
    const bool have_default = prn_default_printer(def) == 1;
    if (ch_name_lowered(name) == "prn") {
        if (!have_default)
            return 0;
        out = def;
        return 1;
    }
    const bool com_port = print_settings.print_via_windows == 1 && one_of(name, {"com1", "com2", "com3", "com4"});
    if ((name.empty() || name[0] != '@') && !one_of(name, {"lpt1", "lpt2", "lpt3"}) && !is_port_key(name) &&
        !com_port) {
        out = have_default ? def : printer_info{pdf_writer_name, pdf_writer_name, "", 0};
        out.port = name;
        return 1;
    }
    int matches = 0;
    const std::size_t count = std::min(printer_setup.printers.size(), printers_read);
    for (std::size_t i = 0; i < count; ++i) {
        const printer_entry& e = printer_setup.printers[i];
        const std::string* port = nullptr;
        if (!name.empty() && name[0] == '@') {
            if (ch_name_lowered(e.device) == ch_name_lowered(name.substr(1)) && !e.ports.empty())
                port = &e.ports.front();
        } else {
            for (const std::string& p : e.ports)
                if (!port && __ch_port_equal(p.c_str(), name.c_str()))
                    port = &p;
        }
        if (!port)
            continue;
        if (++matches == 1)
            out = printer_info{e.driver, e.device, *port, 0};
    }
    ambiguous = matches > 1 ? 1 : 0;
    return matches > 0 ? 1 : 0;
}

std::vector<int> prn_printer_bins(const printer_info& p)
{
    if (const printer_entry* e = prn_printer_entry(p.device))
        return e->bins;
    if (p.device == pdf_writer_name)
        return {prn_automatic_bin};
    return {};
}

int prn_port_is_queue(const printer_info& p)
{
    const printer_entry* e = prn_printer_entry(p.device);
    if (!e)
        return 0;
    for (const std::string& port : e->ports)
        if (__ch_port_equal(port.c_str(), p.port.c_str()))
            return 1;
    return 0;
}

std::unique_ptr<plat::PrintDevice> prn_make_device(const printer_info& p, const plat::print_page_setup& setup)
{
    if (prn_port_is_queue(p))
        return plat::open_print_queue(p.device, setup);
    return plat::open_print_pdf(p.port, setup);
}

} // namespace wolm
