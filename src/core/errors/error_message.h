#pragma once
// How the application-wide handler words a failure.

#include <QString>

namespace zorvant {

// A full stop is appended when the message's last character's code is above that of the full
// stop: "Connection refused" gets one; "Done." and "(x)" do not, since ")" is below ".".
QString ErrorMessageText(const QString& message);

}  // namespace zorvant
