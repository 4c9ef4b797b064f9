#pragma once
// The web addresses the program opens. All are built in; none comes from outside input.

#include <QString>

#include "core/build_config.h"

namespace zorvant {

// The maker's web site, a build setting.
inline const QString kMakerSite = QStringLiteral(ZORVANT_MAKER_SITE);

inline const QString kTurkishSupportPage = kMakerSite + QStringLiteral("/destek/");
inline const QString kInternationalSupportPage = kMakerSite + QStringLiteral("/int/support/");

// The about window's links: the maker's home page (the site's root, no path) and international
// page, the localization toolkit's page and the online translation service's page.
inline const QString kMakerHomePage = kMakerSite;
inline const QString kMakerInternationalPage = kMakerSite + QStringLiteral("/int/");
inline const QString kToolkitPage =
    QStringLiteral(ZORVANT_TOOLKIT_SITE) + QStringLiteral("/products/dklang/index.php?lang=en");
inline const QString kTranslationPage =
    QStringLiteral(ZORVANT_TRANSLATION_SITE) + QStringLiteral("/?hl=en");

}  // namespace zorvant
