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

// The SHA-256 of a file's bytes; empty when it cannot be read. Tests compare
// it before and after an operation that must leave a file untouched.
QByteArray Impronta(const QString& percorso);

// A file's bytes; empty when it cannot be read.
QByteArray LeggiFile(const QString& percorso);

// Puts a directory, with a file inside so that it cannot be removed either,
// in the place of a file an operation must write: the copy or the rename
// then fails, even for root.
void Blocca(const QString& percorso);

// A copy of the template built once per test process.
QString ModelloCondiviso();

}  // namespace nolk::test
