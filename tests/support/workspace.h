#pragma once

#include <QString>
#include <QTemporaryDir>

namespace nolk::test {

// A program folder in a temporary directory, with db/ holding a fresh
// template and a workspace database copied from it. No test touches the
// real db/ folder.
class WorkspaceTest {
public:
    WorkspaceTest();
    QString cartella() const { return dir_.path(); }
    QString db() const;       // db/sabbiella.mdb
    QString modello() const;  // db/sabbiella_v.mdb
    QString percorso(const QString& relativo) const { return dir_.filePath(relativo); }

private:
    QTemporaryDir dir_;
};

// Runs SQL on a database file with SQLite itself, outside the editor's
// handle and its safeguards, as someone preparing a hostile or foreign
// workspace would. Returns SQLite's error text, empty on success.
QString EseguiSqlGrezzo(const QString& percorso, const QString& sql);

// Leaves `percorso` as a program killed in the middle of committing `sql`
// would: the database file already holds some of the new pages and SQLite's
// rollback journal lies beside it. `sql` must change enough to overflow a
// tiny page cache (a long text in every row of a table does). Returns
// SQLite's error text, empty on success.
QString LasciaGiornaleCaldo(const QString& percorso, const QString& sql);

// Every row of every table of a database, in stored order, as text: two
// databases with the same data give the same text. The history of actions
// is left out.
QString Istantanea(const QString& percorso);

// The SHA-256 of a file's bytes; empty when it cannot be read. Tests compare
// it before and after an operation that must leave a file untouched.
QByteArray Impronta(const QString& percorso);

// The first line where two files differ, as "riga N: "a" diventa "b"", to
// show a failed comparison where it is; empty when they are the same.
QString PrimaDifferenza(const QByteArray& prima, const QByteArray& dopo);

// A file's bytes; empty when it cannot be read.
QByteArray LeggiFile(const QString& percorso);

// Puts a directory, with a file inside so that it cannot be removed either,
// in the place of a file an operation must write: the copy or the rename
// then fails, even for root.
void Blocca(const QString& percorso);

// A copy of the template built once per test process.
QString ModelloCondiviso();

}  // namespace nolk::test
