#include "cli/comandi.h"

namespace nolk::cli {

int Importa(const QStringList&, QTextStream&, QTextStream& err)
{
    err << "Importazione non ancora disponibile.\n";
    return ErroreUso;
}

}  // namespace nolk::cli
