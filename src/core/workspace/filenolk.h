#pragma once

// Workspace files: a builder hands work over, keeps a copy or switches
// projects by saving the whole workspace database as a ".nolk" file and
// opening one back, which replaces the workspace. Resetting replaces the
// workspace by the empty template. Every replacement is built beside the
// workspace and renamed over it in one step, so a failure at any point leaves
// the old workspace whole.

#include "worldfiles/import/copia.h"

#include <QString>
#include <optional>

namespace nolk {

// The outcome of opening a workspace file.
struct EsitoApertura {
    enum class Tipo {
        Aperta,       // the workspace is now a copy of the file
        Rifiutata,    // the file is not one this version may open; nothing changed
        CopiaFallita  // the file was accepted but could not be copied in; the old workspace stays
    };
    Tipo tipo = Tipo::Aperta;
    QString messaggio;  // empty when opened; shown with the title "Attenzione..."
};

// Checks the workspace file `percorsoFile` before it may replace the
// workspace, without changing or creating it: it must exist and not be empty,
// hold the version table with this editor's version, and pass the workspace
// check. Returns nothing when it may be opened, or the message that refuses
// it. `contatto` is the maintainer's address, named in the version messages.
// With `indiceAmmesso` the file may carry the search index a workspace has:
// for a workspace that is only read (the comparison), not one opened.
std::optional<QString> ControllaFileNolk(const QString& percorsoFile, const QString& contatto,
                                         bool indiceAmmesso = false);

// Opens the workspace file `percorsoFile` over the workspace database
// `percorsoDb`: checks it (see ControllaFileNolk), copies it beside the
// workspace and renames the copy over the workspace.
EsitoApertura ApriFileNolk(const QString& percorsoFile, const QString& percorsoDb, const QString& contatto);

// The name a workspace file is saved under: ".nolk" is appended unless the
// name already ends in it, in any case ("Area.NOLK" is kept as typed).
QString NomeFileNolk(const QString& percorso);

// Saves the workspace database `percorsoDb` as the workspace file
// `percorsoFile` (already passed through NomeFileNolk): stamps this editor's
// version in the workspace, then writes a consistent copy beside the target
// and renames it over, so an existing target stays whole on failure. Returns
// nothing on success, or the copy failure message.
std::optional<QString> SalvaFileNolk(const QString& percorsoDb, const QString& percorsoFile);

// The template's intermediate copy used by the reset: sabbiella_v_tmp.mdb in
// the workspace's folder.
QString PercorsoModelloProvvisorio(const QString& percorsoDb);

// Replaces the workspace database `percorsoDb` by a copy of the empty
// template `percorsoModello`: the template is copied to its intermediate copy
// beside the workspace and renamed over the workspace. Returns nothing on
// success, or the copy failure message; on failure the old workspace stays.
std::optional<QString> ResettaDatabase(const QString& percorsoModello, const QString& percorsoDb);

// Whether the folder `cartella` can be written: a probe file is created in it
// and removed. Returns nothing when it can, or the Italian message that names
// the folder and the system's reason.
std::optional<QString> ControllaCartellaScrivibile(const QString& cartella);

}  // namespace nolk
