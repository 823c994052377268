/*
 * Builds a plain QMainWindow with six menus of two entries each and a status bar, shows it and
 * returns the exit code of Qt's event loop.
 */
#include "plat/bare_main_window.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace plat {

int run_bare_main_window(int argc, char** argv)
{
    // Qt needs the application object before any widget is created.
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup_peer"));
    for (const char* title : {"&Stammdaten", "&Belege", "&Abrechnung", "&Preise", "&Verwaltung", "&Hilfe"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("Neu"));
        menu->addAction(QStringLiteral("Ende"));
    }
    window.statusBar()->showMessage(QStringLiteral("Bereit"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

} // namespace plat
