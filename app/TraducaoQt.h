// Qt's own texts (file, print and preview dialogs, the standard buttons of message boxes) in
// the program's language: the text table names it (entry 264), so a language pack that turns
// the program's texts to English turns Qt's too.
#pragma once

namespace dativa {

// Installs Qt's translations for the language the text table names now, replacing those of an
// earlier call. Qt's catalogues come from Debian's qt6-translations-l10n; when the language has
// none (English is Qt's own), Qt speaks English. Either way every window is told of the change
// (QEvent::LanguageChange, delivered through the event loop), so that those made before the
// language was loaded take their texts again. Needs a QCoreApplication.
void InstalaTraducoesQt();

}  // namespace dativa
