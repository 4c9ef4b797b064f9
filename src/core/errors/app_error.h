#pragma once
// The program's failures are exceptions carrying a user-facing message. They are caught in one
// place, the application-wide handler, which shows the message and lets the program go on.

#include <QString>
#include <exception>

namespace zorvant {

class AppError : public std::exception {
public:
    explicit AppError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

}  // namespace zorvant
