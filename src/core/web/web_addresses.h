#pragma once
// The web addresses the program opens. All are built in; none comes from outside input.

#include <QString>

#include "core/build_config.h"

namespace zorvant {

// The maker's web site, a build setting.
inline const QString kMakerSite = QStringLiteral(ZORVANT_MAKER_SITE);

inline const QString kTurkishSupportPage = kMakerSite + QStringLiteral("/destek/");
inline const QString kInternationalSupportPage = kMakerSite + QStringLiteral("/int/support/");

}  // namespace zorvant
