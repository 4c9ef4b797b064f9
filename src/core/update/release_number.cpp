#include "core/update/release_number.h"

#include "core/errors/app_error.h"
#include "core/settings/integer_text.h"

namespace zorvant {

qint32 ParseReleaseNumber(const QString& body) {
    if (const std::optional<qint32> number = ParseInteger(body, LeadingBlanks::SpacesOnly)) {
        return *number;
    }
    throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(body));
}

}  // namespace zorvant
