#pragma once

// The import's working copy: the readers write into a copy of the workspace
// database, and only a confirmed import puts the copy in the workspace's
// place. Replacing goes through a new file in the workspace's folder that is
// renamed over it, so a failure half way leaves the old workspace whole.

#include <QString>

namespace nolk {

// The outcome of a file copy: the system's error number and text when it
// failed.
struct EsitoCopia {
    bool riuscita = true;
    int numero = 0;
    QString descrizione;
};

// Copies the workspace database over the working copy (any earlier copy is
// replaced).
EsitoCopia CreaCopiaDiLavoro(const QString& percorsoDb, const QString& percorsoCopia);
// Puts the working copy in the place of the workspace database, atomically,
// then deletes the working copy. On failure the workspace database is the old
// one and the working copy stays.
EsitoCopia ConfermaCopiaDiLavoro(const QString& percorsoCopia, const QString& percorsoDb);
// Deletes the working copy; a copy that is not there is no failure.
void ScartaCopiaDiLavoro(const QString& percorsoCopia);

// "Operazione non riuscita. Se l'errore persiste riavviare l'editor." with the
// error number and text, as every failed copy of a database file is reported.
QString MessaggioCopiaFallita(const EsitoCopia& esito);

}  // namespace nolk
