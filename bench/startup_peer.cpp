// startup_peer: the bare Qt program startup_bench starts beside the real
// one: a main window with a menu bar of a few menus and a status bar, shown
// at once, nothing else. It runs until it is ended (SIGTERM).
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv)
{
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
