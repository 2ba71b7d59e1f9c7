/*
 * Builds the entries that the flag and list picker shows for a list id, and converts between a
 * stored number and the picker's ticks or chosen row. A constant catalog maps each id to a list
 * kind, a source and a title. CaricaContenutoLista looks the id up there and fills the entries
 * from the fixed vocabularies, from the object types, or from database queries over objects,
 * rooms, mobs, keys and spells. SceltaIniziale turns the caller's current value into the starting
 * ticks or row, and ValoreScelta turns the final choice back into the value to store. Both read
 * only the ContenutoLista, and a few of their rules are keyed on the list id.
 */
#include "vocab/picker.h"

#include "store/database.h"
#include "vocab/liste.h"
#include "vocab/testo.h"


namespace nolk {

namespace {

// Where the entries of a list come from.
enum class Sorgente {
    Vocabolario,  // a fixed list of the vocabularies, found by id
    Oggetti,      // "NESSUNO", then objects (staff/zone)
    TipiOggetto,  // "NESSUNO", then object types 1..39
    Stanze,       // rooms (staff/zone)
    Mob,          // mobs (staff/zone)
    Chiavi,       // "NESSUNA" (0), then keys (staff/zone)
    ChiaviZona,   // "NESSUNA" (-1), then the current zone's keys in both editions
    Incantesimi,  // "NESSUNO", then the spells that fit the object
};

// One catalog row. The kind decides how SceltaIniziale and ValoreScelta read a value, and the
// title is shown as written, leading blank included.
struct Definizione {
    QStringView id;
    TipoLista tipo;
    Sorgente sorgente;
    QStringView titolo;
    // Spell lists: the column of Spell that marks the spells this kind of
    // object can hold. A code constant, never input.
    QStringView colonna = {};
};

// IdListe returns the ids in this order. A Vocabolario row only loads if ListaBitPerId or
// ListaCodiciPerId also knows the same id; otherwise CaricaContenutoLista returns std::nullopt.
// Rows with the same source and column, such as pergamena1 to pergamena3, produce identical
// entries.
constexpr Definizione Catalogo[] = {
    {u"negozio_vendita", TipoLista::Codificata, Sorgente::Oggetti, u" Seleziona un oggetto da vendere"},
    {u"negozio_acquisto", TipoLista::Codificata, Sorgente::TipiOggetto, u" Selezione una categoria di oggetti"},
    {u"negozio_stanza", TipoLista::Codificata, Sorgente::Stanze, u" Scegli una locazione"},
    {u"negozio_mob", TipoLista::Codificata, Sorgente::Mob, u" Scegli un negoziante"},
    {u"oggetto_statoliquido", TipoLista::Bit, Sorgente::Vocabolario, u" Stato del liquido"},
    {u"cibo_stato", TipoLista::Bit, Sorgente::Vocabolario, u" Stato del cibo"},
    {u"oggetto_tipoliquido", TipoLista::Posizionale, Sorgente::Vocabolario, u" Tipo di liquido"},
    {u"fontana", TipoLista::Posizionale, Sorgente::Vocabolario, u" Tipo di liquido erogato"},
    {u"applicazione_composti", TipoLista::Posizionale, Sorgente::Vocabolario,
     u" Oggetto a cui si puo' applicare il composto alchemico"},
    {u"effetti_composti", TipoLista::Posizionale, Sorgente::Vocabolario, u" Effetto del composto alchemico"},
    {u"lingue", TipoLista::Posizionale, Sorgente::Vocabolario, u" Seleziona la lingua"},
    {u"sceglichiave", TipoLista::Codificata, Sorgente::Chiavi, u" Scegli una chiave"},
    {u"lista_chiavi", TipoLista::Codificata, Sorgente::ChiaviZona, u" Elenco chiavi"},
    {u"oggetto_statocontenitore", TipoLista::Bit, Sorgente::Vocabolario, u" Stato del contenitore"},
    {u"oggetto_azionitrappola", TipoLista::Bit, Sorgente::Vocabolario, u" Attivazioni della trappola"},
    {u"oggetto_tipotrappola", TipoLista::Codificata, Sorgente::Vocabolario, u" Tipo di trappola"},
    {u"arma_tipodanno", TipoLista::Posizionale, Sorgente::Vocabolario, u" Tipo di danno"},
    {u"armalancio_tipodanno", TipoLista::Posizionale, Sorgente::Vocabolario, u" Tipo di danno"},
    {u"proiettile_tipodanno", TipoLista::Posizionale, Sorgente::Vocabolario, u" Tipo di danno"},
    {u"pergamena1", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Pergamena"},
    {u"pergamena2", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Pergamena"},
    {u"pergamena3", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Pergamena"},
    {u"pozione1", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Pozione"},
    {u"pozione2", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Pozione"},
    {u"pozione3", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Pozione"},
    {u"bacchetta", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Bacchetta"},
    {u"bastone", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Bastone"},
    {u"unguento", TipoLista::Codificata, Sorgente::Incantesimi, u" Seleziona una conoscenza", u"Unguento"},
    {u"teletrasporto_stanza", TipoLista::Codificata, Sorgente::Stanze, u" Seleziona una stanza"},
    {u"elenco_stanze", TipoLista::Codificata, Sorgente::Stanze, u" Elenco stanze"},
    {u"teletrasporto_proprieta", TipoLista::Bit, Sorgente::Vocabolario, u" Proprieta' del teletrasporto"},
    {u"stanza_proprieta1", TipoLista::Bit, Sorgente::Vocabolario, u" Imposta le proprieta' della stanza - Set 1"},
    {u"stanza_proprieta2", TipoLista::Bit, Sorgente::Vocabolario, u" Imposta le proprieta' della stanza - Set 2"},
    {u"mob_proprieta1", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Proprietà 1 del mob"},
    {u"mob_proprieta2", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Proprietà 2 del mob"},
    {u"mob_alterazioni1", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Alterazioni 1 del mob"},
    {u"mob_alterazioni2", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Alterazioni 2 del mob"},
    {u"mob_resistenze", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Resistenze del mob"},
    {u"mob_immunita", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Immunità del mob"},
    {u"mob_suscettibilita", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Suscettibilità del mob"},
    {u"oggetto_proprieta1", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Proprietà1 dell'oggetto"},
    {u"oggetto_proprieta2", TipoLista::Bit, Sorgente::Vocabolario, u" Elenco Proprietà2 dell'oggetto"},
    {u"oggetto_posizioni", TipoLista::Bit, Sorgente::Vocabolario, u" Posizioni di equipaggiamento"},
    {u"oggetto_tipometallo", TipoLista::Posizionale, Sorgente::Vocabolario, u" Tipo di metallo"},
    {u"difficolta_zona", TipoLista::Codificata, Sorgente::Vocabolario, u" Livello medio cui è destinata la zona"},
};

// Exact, case-sensitive match and the first matching row wins, so callers pass the lower-cased id.
// Catalog ids are all lower case.
const Definizione* definizione(const QString& id)
{
    for (const Definizione& d : Catalogo)
        if (d.id == id)
            return &d;
    return nullptr;
}

// The source is looked up again from the id because ContenutoLista does not carry it. An id
// missing from the catalog counts as not a spell list.
bool incantesimi(const ContenutoLista& lista)
{
    const Definizione* d = definizione(lista.id);
    return d && d->sorgente == Sorgente::Incantesimi;
}

// Appends "vnum - name" rows; the builder edition sees its own zone only.
// `colonnaZona` differs between tables (Zona for rooms and mobs, Zone for
// objects) and `condizione` narrows the rows further; both are constants.
void aggiungiRecord(QList<VoceLista>& voci, Database& db, const QString& tabella, const QString& campoNome,
                    const QString& colonnaZona, const QString& condizione, const std::optional<qint64>& zona)
{
    // The filters are joined with AND, and only the zone is bound as a parameter. The table, name
    // and zone column names are spliced into the SQL text. For example, Obj, Short, Zone, "Type =
    // 18" and zone 12 give "SELECT Vnum, Short FROM Obj WHERE Type = 18 AND Zone = ? ORDER BY
    // Vnum, rowid" with 12 bound.
    QStringList filtri;
    if (!condizione.isEmpty())
        filtri << condizione;
    QVariantList valori;
    if (zona) {
        filtri << colonnaZona + QStringLiteral(" = ?");
        valori << *zona;
    }
    QString sql = QStringLiteral("SELECT Vnum, %1 FROM %2").arg(campoNome, tabella);
    if (!filtri.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtri.join(QStringLiteral(" AND "));
    // Rows that share a vnum keep a fixed order because rowid breaks the tie.
    sql += QStringLiteral(" ORDER BY Vnum, rowid");
    Query q = db.prepara(sql);
    q.eseguiVarianti(valori);
    while (q.next()) {
        const qint64 vnum = q.intero(0);
        // The entry's code is the vnum, so a chosen row hands back the vnum; vnum 3001 with name
        // "Spada" reads "3001 - Spada".
        voci.append({vnum, QString::number(vnum) + QStringLiteral(" - ") + q.testo(1)});
    }
}

}  // namespace

QStringList IdListe()
{
    // Each id view is copied into a QString, in catalog order.
    QStringList id;
    for (const Definizione& d : Catalogo)
        id << d.id.toString();
    return id;
}

std::optional<ContenutoLista> CaricaContenutoLista(const QString& idRichiesto, const QString& percorsoDb,
                                                   const FiltroRecord& filtro)
{
    // Lower-casing makes the lookup ignore case. It also makes the stored id lower case, which the
    // id checks in SceltaIniziale compare against.
    const QString id = idRichiesto.toLower();
    const Definizione* d = definizione(id);
    if (!d)
        return std::nullopt;

    ContenutoLista lista;
    lista.id = id;
    lista.tipo = d->tipo;
    lista.titolo = d->titolo.toString();

    if (d->sorgente == Sorgente::Vocabolario) {
        if (d->tipo == TipoLista::Bit) {
            const ListaBit* bit = Vocabolario::ListaBitPerId(id);
            if (!bit)
                return std::nullopt;
            // Entry i carries code i, the bit position that ValoreScelta shifts by.
            for (int i = 0; i < bit->bits(); ++i)
                lista.voci.append({i, bit->etichetta(i)});
        } else {
            const ListaCodici* codici = Vocabolario::ListaCodiciPerId(id);
            if (!codici)
                return std::nullopt;
            for (const VoceCodice& v : codici->voci())
                lista.voci.append({d->tipo == TipoLista::Posizionale ? lista.voci.size() : v.codice, v.etichetta});
        }
        return lista;
    }

    if (d->sorgente == Sorgente::TipiOggetto) {
        lista.voci.append({0, QStringLiteral("NESSUNO")});
        // Codes below 1 are skipped because "NESSUNO" already stands for 0.
        for (const VoceCodice& v : Vocabolario::TipiOggetto().voci())
            if (v.codice >= 1)
                lista.voci.append({v.codice, v.etichetta});
        return lista;
    }

    // Lists of records: the only ones that read the database.
    Database db(percorsoDb);
    // The staff edition passes no zone, so every record is listed; the builder edition filters on
    // the current zone.
    const std::optional<qint64> zona = filtro.immortali ? std::nullopt : std::optional<qint64>(filtro.zonaCorrente);
    switch (d->sorgente) {
        case Sorgente::Oggetti:
            lista.voci.append({0, QStringLiteral("NESSUNO")});
            aggiungiRecord(lista.voci, db, QStringLiteral("Obj"), QStringLiteral("Short"), QStringLiteral("Zone"), {},
                           zona);
            break;
        case Sorgente::Stanze:
            aggiungiRecord(lista.voci, db, QStringLiteral("Room"), QStringLiteral("Titolo"), QStringLiteral("Zona"), {},
                           zona);
            break;
        case Sorgente::Mob:
            aggiungiRecord(lista.voci, db, QStringLiteral("Mob"), QStringLiteral("Short"), QStringLiteral("Zona"), {},
                           zona);
            break;
        case Sorgente::Chiavi:
            lista.voci.append({0, QStringLiteral("NESSUNA")});
            aggiungiRecord(lista.voci, db, QStringLiteral("Obj"), QStringLiteral("Short"), QStringLiteral("Zone"),
                           QStringLiteral("Type = 18"), zona);
            break;
        case Sorgente::ChiaviZona:
            // This list uses -1 for "NESSUNA" and filters on the current zone in both editions,
            // unlike the Chiavi list above.
            lista.voci.append({-1, QStringLiteral("NESSUNA")});
            aggiungiRecord(lista.voci, db, QStringLiteral("Obj"), QStringLiteral("Short"), QStringLiteral("Zone"),
                           QStringLiteral("Type = 18"), filtro.zonaCorrente);
            break;
        case Sorgente::Incantesimi: {
            lista.voci.append({0, QStringLiteral("NESSUNO")});
            // The column name comes from the catalog constant, and only the "Y" value is bound.
            // Entries use the spell number as code and the bare spell name as label, with no
            // number prefix.
            Query q = db.esegui(
                QStringLiteral("SELECT Numero, Spell FROM Spell WHERE %1 = ? ORDER BY Numero, rowid").arg(d->colonna),
                {QStringLiteral("Y")});
            while (q.next())
                lista.voci.append({q.intero(0), q.testo(1)});
            break;
        }
        // Both sources were already handled and returned above; they are listed only so the switch
        // names every source.
        case Sorgente::Vocabolario:
        case Sorgente::TipiOggetto:
            break;
    }
    return lista;
}

SceltaLista SceltaIniziale(const ContenutoLista& lista, qint64 valore)
{
    // A new choice starts with no ticks and row -1.
    SceltaLista s;
    const int righe = int(lista.voci.size());
    switch (lista.tipo) {
        case TipoLista::Bit:
            // One tick per entry, so spunte ends up with exactly as many elements as the list has
            // rows.
            for (int i = 0; i < righe; ++i)
                s.spunte.append(BitImpostato(valore, i));
            break;
        case TipoLista::Posizionale:
            // With 5 rows, value 2 selects row 2. Value 7 selects row 0 unless the list is exempt,
            // and a negative value leaves no row chosen.
            if (valore >= 0 && valore < righe) {
                s.riga = int(valore);
            } else if (valore >= righe) {
                // A stored value past the list falls back to the first entry,
                // except in the lists whose first entry is a real choice that
                // would then be written back unnoticed.
                const bool senzaRipiego =
                    lista.id == u"applicazione_composti" || lista.id == u"effetti_composti" || lista.id == u"lingue";
                if (!senzaRipiego && righe > 0)
                    s.riga = 0;
            }
            break;
        case TipoLista::Codificata:
            if (lista.id == u"difficolta_zona")
                break;  // the difficulty is always chosen afresh
            // Stored value 0 selects "NESSUNA" even though its code is -1, so OK on it hands back
            // -1.
            if (lista.id == u"lista_chiavi" && valore == 0 && righe > 0) {
                s.riga = 0;  // "NESSUNA"
                break;
            }
            // The first row with a matching code wins. If no row matches, the row stays -1 except
            // in the exception below.
            for (int i = 0; i < righe; ++i)
                if (lista.voci.at(i).codice == valore) {
                    s.riga = i;
                    break;
                }
            // An unknown key vnum falls back to "NESSUNA" rather than no choice.
            if (s.riga < 0 && lista.id == u"sceglichiave" && righe > 0)
                s.riga = 0;  // "NESSUNA"
            break;
    }
    return s;
}

qint64 ValoreScelta(const ContenutoLista& lista, const SceltaLista& scelta)
{
    const int righe = int(lista.voci.size());
    // False for row -1 and for a row past the list, so those count as nothing chosen.
    const bool scelto = scelta.riga >= 0 && scelta.riga < righe;
    switch (lista.tipo) {
        case TipoLista::Bit: {
            qint64 valore = 0;
            // Ticks beyond the rows, or rows beyond the ticks, are ignored. Ticks on rows 0 and 3
            // give 1 + 8 = 9.
            for (int i = 0; i < qMin(righe, int(scelta.spunte.size())); ++i)
                if (scelta.spunte.at(i))
                    valore += qint64(1) << lista.voci.at(i).codice;
            return valore;
        }
        case TipoLista::Posizionale:
            // Nothing chosen hands back 0, which is also the value of the first row.
            return scelto ? scelta.riga : 0;
        case TipoLista::Codificata:
            if (incantesimi(lista)) {
                // "NESSUNO" stands for no spell, which the object values store
                // as -1; spell 0 does not exist.
                const qint64 codice = scelto ? lista.voci.at(scelta.riga).codice : 0;
                // Choosing "NESSUNO" or choosing nothing both hand back -1.
                return codice == 0 ? -1 : codice;
            }
            // Nothing chosen hands back 0, whatever the list's own code for "none" is.
            return scelto ? lista.voci.at(scelta.riga).codice : 0;
    }
    // Reached only for a kind outside the enum.
    return 0;
}

}  // namespace nolk
