#include "app/editor.h"

#include "app/dialoghi.h"

namespace nolk {

bool ApriEditor()
{
    // The editor windows are not part of this build yet: say so plainly and
    // let the program end instead of showing an empty frame.
    dialoghi().messaggio(nullptr,
                         QStringLiteral("Le finestre di modifica non sono ancora disponibili in questa versione."),
                         QStringLiteral("Attenzione..."), Icona::Informazione);
    return false;
}

}  // namespace nolk
