#pragma once
// The tests reach a window's parts by their object names: the parts themselves are private.

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

namespace zorvant {

// The child of `window` with that object name; a missing one ends the test program, naming it.
template <typename Part>
Part* PartOf(const QObject* window, const char* name) {
    auto* found = window->findChild<Part*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("%s has no part \"%s\"", qPrintable(window->objectName()), name);
    }
    return found;
}

}  // namespace zorvant
