#pragma once

// The exclusive lock of a workspace database. The editor holds it for its
// whole run and nolk-cli for every run that writes the workspace, so two
// programs never work on their own copies of one workspace and silently lose
// each other's changes. The lock is a file in the workspace's folder,
// nolk-editor.lock, the same one that always stopped a second editor.

#include <QString>
#include <memory>

class QLockFile;

namespace nolk {

// The lock file of the workspace database `percorsoDb`: nolk-editor.lock in
// the same folder.
QString PercorsoBlocco(const QString& percorsoDb);

class BloccoWorkspace {
public:
    enum class Esito {
        Preso,       // this program holds the lock until the object goes
        Occupato,    // another program holds it
        Impossibile  // the lock file cannot be created (folder not writable)
    };

    explicit BloccoWorkspace(const QString& percorsoDb);
    ~BloccoWorkspace();
    BloccoWorkspace(const BloccoWorkspace&) = delete;
    BloccoWorkspace& operator=(const BloccoWorkspace&) = delete;

    // Tries once, without waiting. A lock left by a program that is no
    // longer running is taken over.
    Esito prendi();
    bool preso() const { return esito_ == Esito::Preso; }

    // Why the lock was not taken, in Italian, naming the program that holds
    // it (name, process id, computer) when it can be read.
    QString messaggio() const;
    // The executable that holds the lock ("nolk-cli", "nolk-editor"); empty
    // when the lock was taken or cannot be read.
    QString programmaTitolare() const;

private:
    QString percorsoDb_;
    std::unique_ptr<QLockFile> file_;
    Esito esito_ = Esito::Impossibile;
};

}  // namespace nolk
