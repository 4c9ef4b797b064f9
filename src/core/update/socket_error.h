#pragma once
// The wording of network failures, shared by the program and its HTTP plugin.

#include <QString>

namespace zorvant {

// "Socket Error # <code>\n<text>", the text the system's own for that code, in English whatever
// the locale. resolverCode says whether code is a resolver (getaddrinfo) code or an errno value.
QString SocketErrorMessage(int code, bool resolverCode = false);

}  // namespace zorvant
