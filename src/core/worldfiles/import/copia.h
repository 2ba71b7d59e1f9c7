#pragma once

// The import's working copy: the readers write into a copy of the workspace
// database, and only a confirmed import puts the copy in the workspace's
// place. The copy lives beside the workspace, under the name the program has
// always used for it, so confirming is a rename within one folder: a failure
// half way leaves the old workspace whole, and a copy left by a crash is
// found and removed at the next start.

#include <QString>

namespace nolk {

// The outcome of a file copy: the system's error number and text when it
// failed.
struct EsitoCopia {
    bool riuscita = true;
    int numero = 0;
    QString descrizione;
};

// The working copy of the workspace database `percorsoDb`:
// sabbiella_tmp.mdb in the same folder.
QString PercorsoCopiaDiLavoro(const QString& percorsoDb);

// Copies the workspace database over the working copy (any earlier copy is
// replaced). A rollback journal beside the original is copied too and rolled
// back in the copy, so the copy holds what the original held before an
// interrupted transaction; the original is only read.
EsitoCopia CreaCopiaDiLavoro(const QString& percorsoDb, const QString& percorsoCopia);
// Puts the working copy in the place of the workspace database, atomically,
// with the workspace's permissions; the working copy is then gone. On failure
// the workspace database is the old one and the working copy stays.
EsitoCopia ConfermaCopiaDiLavoro(const QString& percorsoCopia, const QString& percorsoDb);
// Deletes the working copy and the rollback journal a crash may have left
// beside it; a copy that is not there is no failure.
void ScartaCopiaDiLavoro(const QString& percorsoCopia);

// Discards the working copy when it leaves scope, whatever way the import
// ends; after a confirmed import there is nothing left to discard.
class CopiaDiLavoroInUso {
public:
    explicit CopiaDiLavoroInUso(QString percorsoCopia) : percorso_(std::move(percorsoCopia)) {}
    ~CopiaDiLavoroInUso() { ScartaCopiaDiLavoro(percorso_); }
    CopiaDiLavoroInUso(const CopiaDiLavoroInUso&) = delete;
    CopiaDiLavoroInUso& operator=(const CopiaDiLavoroInUso&) = delete;
    const QString& percorso() const { return percorso_; }

private:
    QString percorso_;
};

// "Operazione non riuscita. Se l'errore persiste riavviare l'editor." with the
// error number and text, as every failed copy of a database file is reported.
QString MessaggioCopiaFallita(const EsitoCopia& esito);

}  // namespace nolk
