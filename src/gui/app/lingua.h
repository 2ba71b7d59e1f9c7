#pragma once

namespace nolk {

// Makes Qt's own texts Italian, as every other text of the program is: the
// buttons of questions ("Sì", "No", "Annulla"), the standard file dialogs and
// the context menu of every text box. Installs Qt's Italian translation from
// the folder Qt keeps its translations in, and makes Italian the default
// locale, so numbers shown through QLocale read the Italian way. Call it once
// the application object exists, before any window is built. Returns false
// when the translation is not installed: the program then runs with Qt's
// English texts rather than not at all.
bool ImpostaLinguaItaliana();

}  // namespace nolk
