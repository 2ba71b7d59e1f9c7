#pragma once

// What the GUI tests of the placement screens read and do on lists and on
// the workspace: the texts of a list, a row picked as a click picks it, the
// messages shown (modal windows left out) and one SQL statement per call.

#include "app/dialoghi.h"
#include "store/database.h"

#include <QListWidget>
#include <QStringList>
#include <QVariant>

namespace nolk::test {

inline QStringList TestiMostrati(const QList<Dialoghi::Messaggio>& registrati)
{
    QStringList t;
    for (const Dialoghi::Messaggio& m : registrati)
        if (m.tipo != QLatin1String("finestra"))
            t << m.testo;
    return t;
}

inline QStringList Righe(const QListWidget* lista)
{
    QStringList t;
    for (int r = 0; r < lista->count(); ++r)
        t << lista->item(r)->text();
    return t;
}

// Picks the first row whose text starts with `inizio` and clicks it.
inline void Scegli(QListWidget* lista, const QString& inizio)
{
    for (int r = 0; r < lista->count(); ++r)
        if (lista->item(r)->text().startsWith(inizio)) {
            lista->setCurrentRow(r);
            emit lista->itemClicked(lista->item(r));
            return;
        }
    qFatal("no row %s", qPrintable(inizio));
}

inline void EseguiSql(const QString& percorso, const QString& sql)
{
    Database db(percorso);
    db.esegui(sql);
    db.commit();
}

inline QVariant LeggiValore(const QString& percorso, const QString& sql)
{
    Database db(percorso);
    return db.valore(sql);
}

}  // namespace nolk::test
