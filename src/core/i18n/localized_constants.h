#pragma once
// The localized constants: 55 named texts with Turkish defaults, fetched by name at the moment
// they are shown. A language's translations replace their current texts; the table itself is
// fixed.

#include <QString>
#include <string_view>

namespace zorvant {

// The current text of the named constant, the name compared without regard to ASCII case.
// An unknown name throws AppError: Constant "NAME" not found
QString LookupConstant(std::string_view name);

class LocalizedConstants {
public:
    static constexpr int kCount = 55;

    // Sets the current text; false (and nothing changes) when no constant has that name.
    static bool setCurrentText(std::string_view name, const QString& text);
    // Every current text back to its Turkish default.
    static void resetToDefaults();
};

}  // namespace zorvant
