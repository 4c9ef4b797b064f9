#pragma once
// The names under which languages are offered: the system's (ICU's) name of the locale that a
// Windows language ID stands for, in the user's interface language.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/i18n/language_id.h"

namespace zorvant {

// The ICU locale that Windows language ID `id` stands for ("en_US" for 1033, "tr_TR" for 1055);
// empty when ICU knows none.
QByteArray LocaleOfLanguage(LanguageId id);

// The name of language `id` as the ICU locale `displayLocale` ("en", "tr_TR") writes it, e.g.
// "German (Germany)" for 1031 in English; the ID in decimal when ICU knows no locale for it.
QString LanguageDisplayName(LanguageId id, const QByteArray& displayLocale);

// The ICU locale for the first of the user's interface languages, as QLocale lists them
// ("pt-BR" → "pt_BR"); "en" when there is none or it is the C locale.
QByteArray IcuLocaleOf(const QStringList& uiLanguages);

// The ICU locale of the user's interface language (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG).
QByteArray InterfaceLocale();

}  // namespace zorvant
