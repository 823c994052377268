#pragma once
// The printers the program knows and how a printer name chooses one.
//
// The table has the shape of the classic printer configuration: a default
// printer written as "device,driver,port", a list of printers (device name
// as key, driver, the ports it prints on, its paper bins) and the names
// that are printer ports. prn_load_printers fills it from the print
// system: every CUPS queue is a printer whose device name and only port are
// the queue's name (driver "CUPS"), the system's default queue is the
// default printer. A port that is no queue names a file: the printer then
// prints into that file as PDF.
#include <memory>
#include <string>
#include <vector>

#include "plat/print_device.h"

namespace wolm {

struct printer_info {
    std::string driver, device, port;
    int is_default = 0;  // 1: the default printer, 0: found among the printers
};

struct printer_entry {
    std::string device;
    std::string driver;
    std::vector<std::string> ports;
    std::vector<int> bins;  // paper bin numbers; empty: the printer reports none
};

struct printer_config {
    std::string default_printer;          // "device,driver,port"; empty: none
    std::vector<printer_entry> printers;  // at most the first 199 count
    std::vector<std::string> ports;       // the names that are printer ports
};
extern printer_config printer_setup;

// The device and driver name of the PDF writer, which prints into files
// when there is no default printer.
extern const char* const pdf_writer_name;

// The file the PDF writer prints into as the default printer while the
// print system names no default printer (a machine without a printer
// queue is the usual case): the program names it, asked when the default
// printer is looked up. Null, or an empty name: there is no default
// printer then.
using prn_pdf_file_fn = std::string (*)();
extern prn_pdf_file_fn prn_default_pdf_file;

// Fills printer_setup from the print system (see above) and tells the
// channel layer the port names.
void prn_load_printers();

// The print system is asked when a printer is first needed (a print, the
// print dialog, a device name to tell apart), not at the program's start:
// with a network printer or a print server that does not answer, asking
// takes long. prn_printers_when_needed arranges that (prn_install calls
// it); prn_ensure_printers then loads the printers once, unless the table
// was filled meanwhile (a test's printers stay).
void prn_printers_when_needed();
void prn_ensure_printers();

// The default printer: 1 when printer_setup names one that splits into
// exactly three parts, or, while it names none, the PDF writer on the file
// prn_default_pdf_file gives; else 0.
int prn_default_printer(printer_info& out);

// Resolves a printer name (see the rules in the .cpp file): 1 with the
// printer in out, 0 when none matches. ambiguous becomes 1 when the name
// matched several printers (the first is taken).
int __prn_resolve_printer(const std::string& name, printer_info& out, int& ambiguous);

// The printer's entry in the table (null when it is none of them, as the
// PDF writer).
const printer_entry* prn_printer_entry(const std::string& device);

// The paper bins of a printer: its entry's, the automatic bin for the PDF
// writer (the print system names no trays, but every printer takes a page
// set-up per page), none for a device that is no printer.
constexpr int prn_automatic_bin = 7;
std::vector<int> prn_printer_bins(const printer_info& p);

// 1 when the printer prints on a print-system queue, 0 when its port
// names a file.
int prn_port_is_queue(const printer_info& p);

// The drawing context of a printer with a page set-up; null when none can
// be made. Tests install a factory of their own.
using prn_device_factory_fn = std::unique_ptr<plat::PrintDevice> (*)(const printer_info& p,
                                                                      const plat::print_page_setup& setup);
extern prn_device_factory_fn prn_device_factory;
std::unique_ptr<plat::PrintDevice> prn_make_device(const printer_info& p, const plat::print_page_setup& setup);

} // namespace wolm
