#include "cli/comandi.h"

namespace nolk::cli {

int Esporta(const QStringList&, QTextStream&, QTextStream& err)
{
    err << "Esportazione non ancora disponibile.\n";
    return ErroreUso;
}

}  // namespace nolk::cli
