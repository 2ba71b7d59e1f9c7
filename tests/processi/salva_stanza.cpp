// A room save as the room window makes it, in a process of its own, so a
// test can kill it at any step of the commit and look at what is left.
//
//   nolk-prova-salva-stanza DB VNUM TITOLO
//
// Writes TITOLO as the room's title and a long description built from it
// (long enough to span several database pages), then commits.
#include "rooms/stanze.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        std::fputs("uso: nolk-prova-salva-stanza DB VNUM TITOLO\n", stderr);
        return 2;
    }
    try {
        nolk::Database db(a[1]);
        std::optional<nolk::Stanza> s = nolk::TrovaStanza(db, a[2].toLongLong());
        if (!s)
            return 1;
        s->titolo = a[3];
        s->descrizione = (a[3] + QStringLiteral(" ")).repeated(3000);
        if (!nolk::SalvaStanza(db, *s))
            return 1;
        db.commit();
    } catch (const nolk::DbError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
    return 0;
}
