#pragma once
// The release numbers of the update service: the one built into the program and the one the
// update server announces in its release file.

#include <QString>
#include <QtGlobal>

namespace zorvant {

// This program's release, fixed at build time. A plain number, unrelated to the version text
// (ZORVANT_VERSION) of the title and the settings.
inline constexpr qint32 LocalReleaseNumber = 2;

// The release file's whole body as a number: optional leading spaces (not tabs), an optional
// sign, decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X", nothing after
// it, within the signed 32-bit range. Any other body throws ThrowNotAReleaseNumber's error.
// Bound: a body of any length (the client reads at most kReleaseFileSizeLimit, 1 KiB, of it);
// one pass over it, and an error message that quotes at most 60 of its characters.
qint32 ParseReleaseNumber(const QString& body);

// Throws AppError "'<body>' is not a valid integer value". A long body (a web page where the
// number should be) is quoted by its first 60 characters, or its first three lines if fewer,
// and "…": the message stays of a size a screen can show.
[[noreturn]] void ThrowNotAReleaseNumber(const QString& body);

// Newer than this program's release, in a signed comparison.
constexpr bool IsNewerRelease(qint32 serverRelease) {
    return serverRelease > LocalReleaseNumber;
}

}  // namespace zorvant
