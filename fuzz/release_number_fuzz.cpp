// libFuzzer target for the release number: whatever body the update server sends, within the
// bound the client reads, it is read as a number only when it is one, and any other body gives
// the error whose message quotes at most 60 of its characters.
//
// The first byte says whether the client cut the body at the bound; the rest is the body.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include "core/errors/app_error.h"
#include "core/update/http_client.h"
#include "core/update/release_number.h"
#include "core/update/update_server.h"
#include "fuzz_check.h"

namespace {

using zorvant::fuzz::Check;

// The release file's grammar, read another way: leading spaces, a sign, "$", "x", "X", "0x" or
// "0X" before hexadecimal digits, then digits to the end, within the signed 32-bit range.
std::optional<qint32> Expected(std::string_view body) {
    while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (body.starts_with(prefix)) {
            base = 16;
            body.remove_prefix(prefix.size());
            break;
        }
    }
    // from_chars would take a sign of its own, and leading zeros are harmless to it.
    if (body.empty() || body.front() == '-' || body.front() == '+') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), magnitude, base);
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return std::nullopt;
    return static_cast<qint32>(negative ? -static_cast<std::int64_t>(magnitude)
                                        : static_cast<std::int64_t>(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    zorvant::BoundedBody body;
    body.cut = data[0] & 1;
    // The client hands over at most the bound.
    body.data =
        QByteArray(reinterpret_cast<const char*>(data + 1),
                   qsizetype(std::min<std::size_t>(size - 1, zorvant::kReleaseFileSizeLimit)));
    const std::optional<qint32> expected =
        body.cut ? std::nullopt
                 : Expected(std::string_view(body.data.constData(), std::size_t(body.data.size())));
    try {
        const qint32 number = zorvant::ReleaseNumberOf(body);
        Check(expected && number == *expected, "only a number is read, and as that number");
    } catch (const zorvant::AppError& error) {
        Check(!expected, "a number is read");
        // "'" + at most 60 characters and "…" + "' is not a valid integer value".
        const QString message = error.message();
        Check(message.size() <= 1 + 60 + 1 + 30, "the message quotes at most 60 characters");
        Check(message.endsWith(QStringLiteral("' is not a valid integer value")) &&
                  message.startsWith(u'\''),
              "the message is the conversion error's");
        // Latin-1 has no "…": one at the end marks a body cut for the message.
        const QString text = QString::fromLatin1(body.data);
        QString quoted = message.mid(1, message.size() - 31);
        const bool shortened = quoted.endsWith(u'…');
        if (shortened) quoted.chop(1);
        Check(shortened ? text.startsWith(quoted) && quoted.size() < text.size() : quoted == text,
              "the message quotes the body, or its beginning");
    }
    return 0;
}
