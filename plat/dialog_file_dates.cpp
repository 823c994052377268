#include "plat/dialog_file_dates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace plat::detail {

namespace {

// Qt's file list writes a file's date in the language of the session
// ("16 Dec 2026" under C.UTF-8); this view of it writes the date column
// in German and leaves every other cell as it is.
class german_dates final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int date_column = 3;
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != date_column || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        const QDateTime modified = files->lastModified(mapToSource(index));
        if (!modified.isValid())
            return QIdentityProxyModel::data(index, role);
        return QLocale(QLocale::German, QLocale::Germany).toString(modified, QLocale::ShortFormat);
    }
};

} // namespace

void show_german_dates(QFileDialog& dialog) { dialog.setProxyModel(new german_dates(&dialog)); }

} // namespace plat::detail
