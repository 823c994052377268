/*
 * Passes the call to Qt only once an application object exists.
 */
#include "plat/beep.h"

#include <QApplication>

namespace plat {

void beep()
{
    if (QApplication::instance() != nullptr)
        QApplication::beep();
}

} // namespace plat
