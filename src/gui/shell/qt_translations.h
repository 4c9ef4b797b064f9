#pragma once
// Qt's own texts (the standard buttons of the message boxes and dialogs, the context menu of an
// edit) in the user's language.

namespace zorvant {

// Loads Qt's translation for the user's interface language, where one is installed; call it once
// the application exists.
void InstallQtTranslations();

}  // namespace zorvant
