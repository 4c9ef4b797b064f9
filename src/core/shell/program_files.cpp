/*
 * Builds paths from the executable's folder, which needs the QCoreApplication to exist first.
 */
#include "core/shell/program_files.h"

#include <QCoreApplication>

namespace zorvant {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString BesideProgram(QStringView name) {
    return ProgramFolder() + u'/' + name.toString();
}

}  // namespace zorvant
