#pragma once
// Sets an environment variable for one scope and puts back what was there.

#include <QByteArray>
#include <QtGlobal>

class ScopedEnvironment {
public:
    // nullptr: the variable is unset meanwhile.
    ScopedEnvironment(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ScopedEnvironment(const char* name, const QByteArray& value)
        : ScopedEnvironment(name, &value) {}
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};
