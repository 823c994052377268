#include "plat/cursor_shape.h"

#include <QCursor>
#include <QGuiApplication>

#include "plat/window_registry.h"

namespace plat {

namespace {

// Whether the program-wide cursor set here is in force; only that one is
// ever changed or taken back, so a cursor set elsewhere stays untouched.
bool own_cursor_set = false;

} // namespace

void set_cursor_shape(cursor_shape shape)
{
    detail::ensure_gui();
    if (shape == cursor_shape::arrow) {
        if (own_cursor_set)
            QGuiApplication::restoreOverrideCursor();
        own_cursor_set = false;
        return;
    }
    const QCursor cursor(shape == cursor_shape::wait ? Qt::WaitCursor : Qt::ClosedHandCursor);
    if (own_cursor_set)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    own_cursor_set = true;
}

cursor_shape shown_cursor_shape()
{
    if (QGuiApplication::instance() == nullptr)
        return cursor_shape::arrow;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr)
        return cursor_shape::arrow;
    switch (cursor->shape()) {
    case Qt::WaitCursor:
        return cursor_shape::wait;
    case Qt::ClosedHandCursor:
        return cursor_shape::drag;
    default:
        return cursor_shape::arrow;
    }
}

} // namespace plat
