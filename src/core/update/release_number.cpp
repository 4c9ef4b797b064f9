#include "core/update/release_number.h"

#include "core/settings/integer_text.h"

namespace zorvant {

qint32 ParseReleaseNumber(const QString& body) {
    if (const std::optional<qint32> number = ParseInteger(body, LeadingBlanks::SpacesOnly)) {
        return *number;
    }
    ThrowNotAnInteger(body);
}

}  // namespace zorvant
