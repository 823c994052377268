// The print dialog on Qt's QPrintDialog, which offers the CUPS printers and
// output into a PDF file.
#include "plat/print_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include "plat/codepage.h"
#include "plat/dialog_exec.h"
#include "plat/dialog_script.h"
#include "plat/path.h"
#include "plat/window_registry.h"

namespace plat {

namespace {

print_dialog_result bad_name()
{
    print_dialog_result r;
    r.status = dialog_status::bad_name;
    return r;
}

print_dialog_result scripted(const print_dialog_request& r)
{
    test::dialog_record rec;
    rec.kind = test::dialog_kind::print;
    rec.owner = r.owner;
    rec.title = cp850_to_utf8(r.title);
    rec.queue = cp850_to_utf8(r.queue);
    if (r.queue.empty() && !r.pdf_path.empty())
        rec.pdf_path = native_path(r.pdf_path);
    rec.setup_only = r.setup_only;
    rec.orientation = r.orientation;
    rec.orientation_fixed = r.orientation_fixed;
    rec.first_page = r.first_page;
    rec.last_page = r.last_page;
    print_dialog_result result;
    test::dialog_answer a;
    if (!detail::take_scripted_answer(rec, r.place, a) || !a.choose)
        return result;
    if (!a.queue.empty())
        result.queue = utf8_to_cp850(a.queue);
    else if (!a.paths.empty()) {
        if (!detail::utf8_to_cp850_exact(a.paths.front(), result.pdf_path))
            return bad_name();
    } else if (!r.queue.empty())
        result.queue = r.queue;
    else if (!r.pdf_path.empty())
        result.pdf_path = r.pdf_path;
    else
        return result;
    result.orientation = r.orientation_fixed || a.orientation == 0 ? (r.orientation == 2 ? 2 : 1) : a.orientation;
    result.paper_bin = a.paper_bin;
    if (!r.setup_only && r.last_page > 0) {
        result.first_page = a.first_page > 0 ? a.first_page : r.first_page;
        result.last_page = a.last_page > 0 ? a.last_page : r.last_page;
    }
    result.status = dialog_status::chosen;
    return result;
}

// Output into a PDF file replaces the file a print before left there:
// Qt's dialog asks whether to overwrite an existing file (with "No" as its
// default) and offers no option against it. While the dialog runs, that
// question (the only one it asks with Yes and No) is answered "Yes" before
// it reaches the screen.
class overwrite_answer : public QObject {
public:
    explicit overwrite_answer(QDialog* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~overwrite_answer() override { qApp->removeEventFilter(this); }
    overwrite_answer(const overwrite_answer&) = delete;
    overwrite_answer& operator=(const overwrite_answer&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (!box || box->standardButtons() != (QMessageBox::Yes | QMessageBox::No) || !asked_by_dialog(box))
            return false;
        box->setAttribute(Qt::WA_DontShowOnScreen);
        // Clicked once the question waits for its answer.
        QMetaObject::invokeMethod(box->button(QMessageBox::Yes), "click", Qt::QueuedConnection);
        return false;
    }

private:
    // The box is the dialog's own (its parent, or a widget inside it).
    bool asked_by_dialog(const QObject* box) const
    {
        for (const QObject* p = box->parent(); p; p = p->parent())
            if (p == dialog_)
                return true;
        return false;
    }
    QDialog* dialog_;
};

// Qt's dialog sizes its lists before it fills them, and cuts a longer
// entry ("In PDF-Datei dru..."): a list is kept at least as wide as its
// widest entry whenever its entries change, and the dialog grows with it.
void show_list_entries_whole(QDialog& dialog)
{
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const auto fit = [list] { list->setMinimumWidth(list->sizeHint().width()); };
        QAbstractItemModel* entries = list->model();
        QObject::connect(entries, &QAbstractItemModel::rowsInserted, list, fit);
        QObject::connect(entries, &QAbstractItemModel::dataChanged, list, fit);
        QObject::connect(entries, &QAbstractItemModel::modelReset, list, fit);
        fit();
    }
}

} // namespace

print_dialog_result print_dialog(const print_dialog_request& r)
{
    detail::working_dir_keeper keep_dir;
    detail::ensure_gui();
    if (test::dialogs_scripted())
        return scripted(r);

    QPrinter printer(QPrinter::HighResolution);
    if (!r.queue.empty()) {
        printer.setPrinterName(QString::fromStdString(cp850_to_utf8(r.queue)));
    } else if (!r.pdf_path.empty()) {
        // The dialog offers file output with this file as its choice.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(native_path(r.pdf_path)));
    }
    if (r.orientation != 0)
        printer.setPageOrientation(r.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer);
    if (!r.title.empty())
        dialog.setWindowTitle(QString::fromStdString(cp850_to_utf8(r.title)));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    const bool pages = !r.setup_only && r.last_page > 0;
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages);
    if (pages) {
        dialog.setMinMax(1, r.last_page);
        dialog.setFromTo(r.first_page > 0 ? r.first_page : 1, r.last_page);
    }
    show_list_entries_whole(dialog);
    print_dialog_result result;
    const overwrite_answer replace_file(&dialog);
    if (!detail::run_native_dialog(&dialog, r.owner, r.place))
        return result;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (!detail::utf8_to_cp850_exact(printer.outputFileName().toStdString(), result.pdf_path))
            return bad_name();
    } else {
        result.queue = utf8_to_cp850(printer.printerName().toStdString());
    }
    // Qt's dialog cannot lock its orientation choice; a fixed orientation
    // stays what the caller asked for.
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    result.orientation = r.orientation_fixed ? (r.orientation == 2 ? 2 : 1) : (landscape ? 2 : 1);
    if (pages && printer.printRange() == QPrinter::PageRange) {
        result.first_page = printer.fromPage();
        result.last_page = printer.toPage();
    }
    result.status = dialog_status::chosen;
    return result;
}

} // namespace plat
