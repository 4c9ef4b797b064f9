#include "core/update/socket_error.h"

#include <netdb.h>

#include <clocale>
#include <cstring>

namespace zorvant {
namespace {

// Runs a libc call that words an error under the C locale, so the text is the same in every
// language, as the program's other messages of the platform's making are.
template <typename Describe>
QString InCLocale(Describe describe) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = cLocale != locale_t{} ? uselocale(cLocale) : locale_t{};
    const QString text = QString::fromLocal8Bit(describe());
    if (cLocale != locale_t{}) {
        uselocale(previous);
        freelocale(cLocale);
    }
    return text;
}

}  // namespace

QString SocketErrorMessage(int code, bool resolverCode) {
    const QString text =
        InCLocale([&] { return resolverCode ? gai_strerror(code) : strerror(code); });
    return QStringLiteral("Socket Error # %1\n%2").arg(code).arg(text);
}

}  // namespace zorvant
