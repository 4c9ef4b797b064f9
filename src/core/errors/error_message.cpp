/*
 * Punctuates a message according to its last character's code.
 */
#include "core/errors/error_message.h"

namespace zorvant {

QString ErrorMessageText(const QString& message) {
    // back() needs a non-empty string, hence the order.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

}  // namespace zorvant
