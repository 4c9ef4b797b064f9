#pragma once
// What the update window and its page helper (the executable that shows the page with the web
// engine) say to each other. The window starts the helper with the options below and writes the
// page's bytes to its standard input, which it then closes; the helper answers on its standard
// output, one answer a line.

#include <QByteArrayView>
#include <QStringView>

namespace zorvant {

// The X11 window, in decimal, of which the helper makes its view a child.
inline constexpr QStringView kHelperIntoOption = u"into";
// The page's own address: where its relative addresses lead and the only server it may ask.
inline constexpr QStringView kHelperAddressOption = u"address";
// The time bound of each request, in milliseconds.
inline constexpr QStringView kHelperRequestTimeOption = u"request-time-limit";

// The page is laid out and its view shown in the window.
inline constexpr QByteArrayView kHelperLoaded = "loaded";
// The page pulls in more than its budget: it is not shown.
inline constexpr QByteArrayView kHelperTooLarge = "too-large";
// Followed by a blank and an encoded address: the user followed a link of the page there, to be
// opened in the web browser (core/update/page_link.h).
inline constexpr QByteArrayView kHelperOpenLink = "open";

// The status the dynamic linker ends the helper with when a library it links is missing: the
// web engine is not installed.
inline constexpr int kHelperLibraryMissing = 127;

}  // namespace zorvant
