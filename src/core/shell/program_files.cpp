#include "core/shell/program_files.h"

#include <QCoreApplication>

namespace zorvant {

QString BesideProgram(QStringView name) {
    return QCoreApplication::applicationDirPath() + u'/' + name.toString();
}

}  // namespace zorvant
