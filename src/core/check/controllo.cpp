/*
 * Checks a world database, or one zone of it, and lists findings. Each finding is an error,
 * warning or note with a code, a message, the element to open and sometimes a repair. Controllo
 * reads the zone table on construction and, for the whole world, every room, mob, object and door
 * state. esegui() then runs its checks in a fixed order, since later checks use what earlier ones
 * gathered: rooms and exits feed reachability, and the rows read feed the orphan list.
 * ControllaZone adds the export's own refusals and spelling findings, then sorts everything by
 * gravity, zone, kind and vnum.
 */
#include "check/controllo.h"

#include "resets/caricamenti.h"
#include "rooms/procedure.h"
#include "rooms/uscite.h"
#include "search/ortografia.h"
#include "store/segnaposto.h"
#include "vocab/colori.h"
#include "vocab/liste.h"
#include "vocab/testo.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/export/record.h"
#include "worldfiles/export/scrittura.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringBuilder>
#include <algorithm>
#include <charconv>
#include <limits>
#include <tuple>
#include <vector>

namespace nolk {

namespace {

// These are the Obj Type values the checks compare against. TipoChiave is what a key must be
// (chiave-non-chiave); TipoContenitore marks a locked container and what
// contenuto-in-non-contenitore asks of a container.
constexpr qint64 TipoChiave = 18;
constexpr qint64 TipoContenitore = 15;
// The longest line a player's screen shows whole.
constexpr qsizetype LunghezzaRigaSchermo = 79;

// Lists every code a finding can carry, with its gravity and a description, built once on first
// use. GravitaDelCodice indexes it by code, and a code missing from it counts as Gravita::Nota.
const QList<CodiceControllo>& Codici()
{
    static const QList<CodiceControllo> codici{
        {QStringLiteral("uscita-verso-nulla"), Gravita::Errore,
         QStringLiteral("un'uscita verso una stanza che non c'e'")},
        {QStringLiteral("teletrasporto-verso-nulla"), Gravita::Errore,
         QStringLiteral("un teletrasporto verso una stanza che non c'e'")},
        {QStringLiteral("chiave-inesistente"), Gravita::Errore,
         QStringLiteral("la chiave di una porta o di un contenitore non e' un oggetto")},
        {QStringLiteral("caricamento-mob-inesistente"), Gravita::Errore,
         QStringLiteral("un caricamento di un mob che non c'e'")},
        {QStringLiteral("caricamento-oggetto-inesistente"), Gravita::Errore,
         QStringLiteral("un caricamento di un oggetto che non c'e'")},
        {QStringLiteral("caricamento-stanza-inesistente"), Gravita::Errore,
         QStringLiteral("un caricamento in una stanza che non c'e'")},
        {QStringLiteral("contenuto-in-non-contenitore"), Gravita::Errore,
         QStringLiteral("un oggetto messo dentro un oggetto che non e' un contenitore")},
        {QStringLiteral("negoziante-inesistente"), Gravita::Errore,
         QStringLiteral("il negoziante di un negozio non e' un mob")},
        {QStringLiteral("negozio-stanza-inesistente"), Gravita::Errore,
         QStringLiteral("la stanza di un negozio non c'e'")},
        {QStringLiteral("vnum-fuori-zona"), Gravita::Errore,
         QStringLiteral("un elemento con un vnum fuori dall'intervallo della sua zona")},
        {QStringLiteral("testo-non-esportabile"), Gravita::Errore,
         QStringLiteral("un testo o un valore che l'esportazione rifiuta")},
        {QStringLiteral("valore-fuori-intervallo"), Gravita::Errore,
         QStringLiteral("un numero fuori dall'intervallo del suo campo")},
        {QStringLiteral("testo-vuoto"), Gravita::Errore,
         QStringLiteral("un titolo, delle parole chiave o una descrizione corta vuoti")},
        {QStringLiteral("uscita-senza-ritorno"), Gravita::Avviso,
         QStringLiteral("un'uscita la cui stanza di arrivo non ha l'uscita opposta che torna indietro")},
        {QStringLiteral("stanza-irraggiungibile"), Gravita::Avviso,
         QStringLiteral("una stanza a cui non porta nessuna uscita ne' teletrasporto")},
        {QStringLiteral("porta-da-un-lato"), Gravita::Avviso,
         QStringLiteral("una porta da un solo lato di un passaggio, o con stati di reset diversi")},
        {QStringLiteral("chiave-non-chiave"), Gravita::Avviso,
         QStringLiteral("una chiave che non e' un oggetto di tipo \"Chiave\"")},
        {QStringLiteral("riga-orfana"), Gravita::Avviso,
         QStringLiteral("una riga rimasta senza l'elemento o il caricamento a cui apparteneva")},
        {QStringLiteral("zona-inesistente"), Gravita::Avviso, QStringLiteral("un elemento di una zona che non esiste")},
        {QStringLiteral("testo-segnaposto"), Gravita::Avviso,
         QStringLiteral("un testo rimasto come lo ha scritto il programma")},
        {QStringLiteral("colore-errato"), Gravita::Avviso, QStringLiteral("un codice colore che non va da 00 a 15")},
        {QStringLiteral("colore-aperto"), Gravita::Avviso,
         QStringLiteral("un testo che finisce in un colore diverso dal grigio chiaro")},
        {QStringLiteral("negoziante-mai-caricato"), Gravita::Avviso,
         QStringLiteral("un negoziante che nessun reset carica")},
        {QStringLiteral("equipaggiamento-non-indossabile"), Gravita::Avviso,
         QStringLiteral("un oggetto indossato in una posizione che non ammette")},
        {QStringLiteral("mudprog-ancoraggio-errato"), Gravita::Avviso,
         QStringLiteral("righe di ancoraggio dei mudprog fuori formato")},
        {QStringLiteral("uscita-fuori-zona"), Gravita::Nota, QStringLiteral("un'uscita verso un'altra zona")},
        {QStringLiteral("zona-piena"), Gravita::Nota,
         QStringLiteral("una zona senza vnum liberi per stanze, mob, oggetti o negozi")},
        {QStringLiteral("riga-troppo-lunga"), Gravita::Nota,
         QStringLiteral("una riga di descrizione di oltre 79 caratteri")},
        {QStringLiteral("ortografia"), Gravita::Nota,
         QStringLiteral("parole che il dizionario italiano non conosce (solo quando richiesto)")},
    };
    return codici;
}

QString NomeDirezione(int dir)
{
    // The direction's label as the vocabulary names it, used in every message about an exit.
    return Vocabolario::Direzioni().etichetta(dir);
}

// Keeps the first value stored for a key, as the MUD keeps the first row of
// a vnum stored twice.
template <typename Hash, typename Chiave, typename Valore>
void Primo(Hash& h, const Chiave& chiave, Valore&& valore)
{
    // Nothing is replaced: a later value for a key already present is dropped. Reading rows in
    // rowid order therefore keeps the first.
    if (!h.contains(chiave))
        h.insert(chiave, std::forward<Valore>(valore));
}

// The name of an element in a message: made only when a finding needs it,
// since most rows of a world give none.
inline QString Nome(const QString& nome)
{
    // A ready string passes through and a callable is called. appartenenza, mudprog, vuoto and
    // segnaposto accept either, and call Nome only while building a finding's message.
    return nome;
}
template <typename F>
QString Nome(const F& nome)
{
    return nome();
}

// A number put into a message without a string of its own: the most
// frequent findings of a world carry several. Used within the expression
// that builds the message.
class Cifre {
public:
    // std::to_chars writes the decimal digits into b_, and n_ keeps their count: -3001 gives
    // "-3001" with n_ 5. Twenty-four bytes hold any qint64, whose longest form is 20 characters
    // including the sign.
    explicit Cifre(qint64 n) : n_(std::to_chars(b_, b_ + sizeof b_, n).ptr - b_) {}
    // The view points into b_, so it is valid only while this object lives; a temporary Cifre
    // lasts to the end of the expression that builds the message.
    QLatin1StringView vista() const { return QLatin1StringView(b_, n_); }

private:
    char b_[24];
    qsizetype n_;
};

bool Vuoto(const QString& testo)
{
    // An empty text counts as blank too, since all_of is true on an empty range.
    return std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c.isSpace(); });
}

// A text column of the row a statement stands on, as the UTF-8 bytes SQLite
// holds: most texts of a world give no finding, and the bytes say so
// without the text being made a QString. testo() makes it one, once, when a
// finding needs a closer look. Made after anything else reads the column,
// and used before the statement steps on.
class TestoRiga {
public:
    // Only a view is kept, pointing into the statement's current row; nothing is copied until
    // testo() is called.
    TestoRiga(const Query& q, int colonna) : utf8_(q.utf8(colonna)) {}

    const QString& testo() const
    {
        // The conversion runs on the first call only, and later calls return the same QString.
        if (!pronto_) {
            testo_ = QString::fromUtf8(utf8_.data(), qsizetype(utf8_.size()));
            pronto_ = true;
        }
        return testo_;
    }
    bool vuoto() const { return utf8_.empty(); }
    // Whether the text holds the characters of `ascii`.
    bool contiene(std::string_view ascii) const { return utf8_.find(ascii) != std::string_view::npos; }
    // testo() == `altro`.
    bool uguale(const QString& altro) const
    {
        // Every UTF-16 unit of altro needs at least one byte, so fewer bytes than units can never
        // be equal.
        if (qsizetype(utf8_.size()) < altro.size())
            return false;  // a character takes at least one byte
        // One non-ASCII character in altro sends the whole comparison to the converted text;
        // otherwise the bytes are compared one by one.
        for (const QChar c : altro)
            if (c.unicode() >= 0x80)
                return testo() == altro;
        // Bytes below 0x80 are those characters themselves in UTF-8 and in
        // nothing else.
        return std::equal(utf8_.cbegin(), utf8_.cend(), altro.cbegin(), altro.cend(),
                          [](char b, QChar c) { return char16_t(uchar(b)) == c.unicode(); });
    }
    // Vuoto(testo()).
    bool soloSpazi() const
    {
        // The first byte that is not an ASCII blank decides. An ASCII character means not blank,
        // while a byte from 0x80 up hands the whole text to Vuoto. No bytes at all, or only
        // spaces, tabs and line breaks, count as blank.
        for (const char b : utf8_) {
            if (b == ' ' || (b >= '\t' && b <= '\r'))
                continue;
            // A character past ASCII may be a blank too.
            return uchar(b) >= 0x80 && Vuoto(testo());
        }
        return true;
    }
    // Whether no line is longer than `massimo` characters: a character is at
    // least one byte, so a line of no more bytes passes without counting.
    bool righeEntro(qsizetype massimo) const
    {
        // Counts the bytes since the last CR or LF; for example, 80 ASCII bytes with no break fail
        // at the 80th. A failing text may still be within the limit once multi-byte characters are
        // counted as one, so failing here only sends it on to the exact count.
        qsizetype lunghezza = 0;
        for (const char b : utf8_) {
            if (b == '\r' || b == '\n')
                lunghezza = 0;
            else if (++lunghezza > massimo)
                return false;
        }
        return true;
    }

private:
    // Borrowed from the statement, so a TestoRiga must not outlive the row it was made on.
    std::string_view utf8_;
    // Filled by testo() on first use; mutable so that the const checks can fill it.
    mutable QString testo_;
    mutable bool pronto_ = false;
};

// One zone row, as much of it as the check needs.
struct DatiZona {
    // The zone's first and last vnum, both included in the range.
    qint64 primo = 0;
    qint64 ultimo = 0;
};

// Type, Wear and Zone as the object's first stored row has them.
struct DatiOggetto {
    qint64 tipo = 0;
    qint64 indossabile = 0;
    qint64 zona = 0;
};

// The exit of a room in one direction, as the MUD sees it: the first
// stored row of the pair.
struct DatiUscita {
    // The rowid of the row, followed by VnumExit, DoorFlag and VnumKey.
    qint64 rowid = 0;
    qint64 vnumUscita = 0;
    qint64 flagPorta = 0;
    qint64 chiave = 0;
};

// Findings gather in rilievi_ while the checks run, and esegui() moves them out, so an object
// gives its findings once. The five prepared statements answer single-row lookups outside the
// scope when one zone is checked.
class Controllo {
public:
    // With `regole` the texts and numbers of the rooms, exits, extra
    // descriptions, mobs, objects and shops are also judged by the export's
    // rules as they are read (problemi()).
    Controllo(Database& db, std::optional<qint64> zona, bool regole)
        : db_(db),
          zona_(zona),
          regole_(regole),
          file_(FileMondo::SoloProblemi()),
          stanza_(db.prepara(QStringLiteral("SELECT Zona FROM Room WHERE Vnum = ? ORDER BY rowid LIMIT 1"))),
          mob_(db.prepara(QStringLiteral("SELECT Zona FROM Mob WHERE Vnum = ? ORDER BY rowid LIMIT 1"))),
          oggetto_(
              db.prepara(QStringLiteral("SELECT Type, Wear, Zone FROM Obj WHERE Vnum = ? ORDER BY rowid LIMIT 1"))),
          uscita_(db.prepara(QStringLiteral("SELECT rowid, VnumExit, DoorFlag, VnumKey FROM RoomExit "
                                            "WHERE Vnum = ? AND Dir = ? ORDER BY rowid LIMIT 1"))),
          porta_(db.prepara(
              QStringLiteral("SELECT stato FROM Zona_Door WHERE RoomVnum = ? AND \"Exit\" = ? ORDER BY ID LIMIT 1")))
    {
        // Every zone is read even when only one is checked, since the zone of any element, in
        // scope or not, may be asked of zone_.
        Query q = db_.esegui(QStringLiteral("SELECT \"Number\", VnumLow, VnumHigh FROM Zona"));
        while (q.next())
            zone_.insert(q.intero(0), {q.intero(1), q.intero(2)});
        // Only the check of every zone loads the lookup tables whole; the check of one zone fills
        // them as it asks.
        if (!zona_)
            leggiTutto();
    }

    // The order matters. stanze() fills the room cache, stanzeAmbito_, stanzeZona_ and the
    // teleport ways used by uscite() and raggiungibili(). uscite() fills uscitePrime_ before it
    // looks up any way back. uscite() and extradescrizioni() gather the orphan rows that orfane()
    // lists last.
    QList<Rilievo> esegui()
    {
        zone();
        stanze();
        uscite();
        raggiungibili();
        extradescrizioni();
        mob();
        oggetti();
        negozi();
        caricamenti();
        orfane();
        return std::move(rilievi_);
    }

    // What the export's rules refused in the rows read.
    const QList<TestoNonValido>& problemi() const { return file_.problemi(); }

private:
    // ---- the scope ----

    // The condition that keeps the rows of the checked zone, on the column
    // that holds their zone; "1" when every zone is checked. The zone goes
    // in as the parameter ?1.
    QString filtro(QStringView colonna) const
    {
        // For zone 30 and the column Zona this gives "Zona = ?1", which seleziona binds to 30. The
        // condition "1" keeps every row and takes no parameter.
        return zona_ ? colonna.toString() + QStringLiteral(" = ?1") : QStringLiteral("1");
    }
    // A zone is bound only when one is checked, matching the text filtro() gives.
    Query seleziona(const QString& sql) { return zona_ ? db_.esegui(sql, {*zona_}) : db_.esegui(sql); }

    // The zone whose range holds `vnum`, for rows that carry no zone.
    std::optional<qint64> zonaDelVnum(qint64 vnum) const
    {
        // Walks every zone range in turn; the first one in hash order that holds the vnum answers,
        // and no match gives nothing.
        for (auto it = zone_.cbegin(); it != zone_.cend(); ++it)
            if (vnum >= it->primo && vnum <= it->ultimo)
                return it.key();
        return std::nullopt;
    }

    // ---- lookups, kept for the run: the whole world asks for the same
    // rooms, mobs and objects many times. The check of every zone reads the
    // tables it looks up in whole, once, and answers every lookup from
    // memory (tutto_); the check of one zone asks for what lies outside the
    // zone one row at a time, which for a zone are a few rows ----

    // Each element as its first stored row has it, as the MUD keeps the
    // first of a vnum stored twice.
    void leggiTutto()
    {
        // Set before reading, so from here on a vnum missing from a table means the element does
        // not exist.
        tutto_ = true;
        Query q = db_.esegui(QStringLiteral("SELECT Vnum, Zona FROM Room ORDER BY rowid"));
        while (q.next())
            Primo(stanze_, q.intero(0), q.intero(1));
        // Only whether a mob vnum exists matters, so repeated rows are folded by DISTINCT.
        q = db_.esegui(QStringLiteral("SELECT DISTINCT Vnum FROM Mob"));
        while (q.next())
            mobi_.insert(q.intero(0), true);
        q = db_.esegui(QStringLiteral("SELECT Vnum, Type, Wear, Zone FROM Obj ORDER BY rowid"));
        while (q.next())
            Primo(oggettiCache_, q.intero(0), DatiOggetto{q.intero(1), q.intero(2), q.intero(3)});
        // Door states are keyed by room and direction, and the lowest ID of each pair is kept.
        q = db_.esegui(QStringLiteral("SELECT RoomVnum, \"Exit\", stato FROM Zona_Door ORDER BY ID"));
        while (q.next())
            Primo(porte_, ChiaveUscita(q.intero(0), int(q.intero(1))), int(q.intero(2)));
    }

    static QPair<qint64, int> ChiaveUscita(qint64 vnum, int dir) { return {vnum, dir}; }

    std::optional<qint64> zonaStanza(qint64 vnum)
    {
        // The cache also holds rooms found missing, as an empty optional, so each vnum reaches the
        // database at most once.
        if (auto it = stanze_.constFind(vnum); it != stanze_.cend())
            return *it;
        // After leggiTutto() every room is cached, so a miss means there is no such room.
        if (tutto_)
            return std::nullopt;
        stanza_.esegui({vnum});
        std::optional<qint64> r;
        if (stanza_.next())
            r = stanza_.intero(0);
        // finisci() ends this run of the statement, so it can run again with the next vnum.
        stanza_.finisci();
        stanze_.insert(vnum, r);
        return r;
    }
    bool mobEsiste(qint64 vnum)
    {
        // Follows the same pattern as zonaStanza(): a cached answer, false included, is final.
        if (auto it = mobi_.constFind(vnum); it != mobi_.cend())
            return *it;
        if (tutto_)
            return false;
        mob_.esegui({vnum});
        const bool r = mob_.next();
        mob_.finisci();
        mobi_.insert(vnum, r);
        return r;
    }
    std::optional<DatiOggetto> oggetto(qint64 vnum)
    {
        // As in zonaStanza(), a cached empty optional means the object does not exist.
        if (auto it = oggettiCache_.constFind(vnum); it != oggettiCache_.cend())
            return *it;
        if (tutto_)
            return std::nullopt;
        oggetto_.esegui({vnum});
        std::optional<DatiOggetto> r;
        if (oggetto_.next())
            r = DatiOggetto{oggetto_.intero(0), oggetto_.intero(1), oggetto_.intero(2)};
        oggetto_.finisci();
        oggettiCache_.insert(vnum, r);
        return r;
    }
    // The exits of the rooms in scope are all read by uscite().
    std::optional<DatiUscita> uscita(qint64 vnum, int dir)
    {
        // The rooms in scope have all their exits in uscitePrime_, so a key missing there means no
        // exit. This needs uscite() to have filled the list, which it does before its first call
        // here.
        if (tutto_ || stanzeAmbito_.contains(vnum)) {
            // The last of a key stands, as a map filled in that order keeps it.
            const std::pair chiave(vnum, dir);
            // upper_bound finds the first entry past the key; the entry before it answers, but
            // only if its key matches.
            const auto it = std::upper_bound(uscitePrime_.cbegin(), uscitePrime_.cend(), chiave,
                                             [](const auto& k, const UscitaPrima& u) { return k < u.chiave; });
            if (it == uscitePrime_.cbegin() || std::prev(it)->chiave != chiave)
                return std::nullopt;
            return std::prev(it)->uscita;
        }
        // An exit of a room outside the checked zone is asked of the database each time, without a
        // cache.
        uscita_.esegui({vnum, dir});
        std::optional<DatiUscita> r;
        if (uscita_.next())
            r = DatiUscita{uscita_.intero(0), uscita_.intero(1), uscita_.intero(2), uscita_.intero(3)};
        uscita_.finisci();
        return r;
    }
    int statoPorta(qint64 vnum, int dir)
    {
        // A door with no stored state is StatoPortaIndifferente, whether it is read from memory or
        // from the database.
        if (tutto_)
            return porte_.value(ChiaveUscita(vnum, dir), StatoPortaIndifferente);
        porta_.esegui({vnum, dir});
        const int r = porta_.next() ? int(porta_.intero(0)) : StatoPortaIndifferente;
        porta_.finisci();
        return r;
    }

    // ---- findings ----

    Rilievo& aggiungi(std::optional<qint64> zona, TipoRilievo tipo, std::optional<qint64> vnum, const QString& codice,
                      QString messaggio)
    {
        // The reference stays good only until the next finding is added, since rilievi_ may grow
        // and move. Callers therefore set riparazione before adding another finding.
        Rilievo& r = rilievi_.emplaceBack();
        r.zona = zona;
        r.tipo = tipo;
        r.vnum = vnum;
        // Each place in the check names its code with a literal of its own,
        // so the last code's text is usually the same one again.
        if (codice.constData() != ultimoCodice_.constData() || codice.size() != ultimoCodice_.size()) {
            ultimoCodice_ = codice;
            ultimaGravita_ = GravitaDelCodice(codice);
        }
        r.gravita = ultimaGravita_;
        r.codice = codice;
        r.messaggio = std::move(messaggio);
        // Exits, loads and extra descriptions have no window of their own. They open their room,
        // or their zone when no vnum is given.
        switch (tipo) {
            case TipoRilievo::Uscita:
            case TipoRilievo::Caricamento:
            case TipoRilievo::Extradescrizione:
                r.apri = vnum ? TipoRilievo::Stanza : TipoRilievo::Zona;
                break;
            default:
                r.apri = tipo;
                break;
        }
        // For example, a load in room 3001 of zone 30 opens room 3001, while an orphan row with no
        // vnum and no zone opens zone 0.
        r.vnumDaAprire = vnum.value_or(zona.value_or(0));
        if (r.apri == TipoRilievo::Zona)
            r.vnumDaAprire = zona.value_or(0);
        return r;
    }

    // The zone of an element: its range must hold its vnum, and the zone
    // must exist.
    template <typename N>
    void appartenenza(qint64 zona, TipoRilievo tipo, qint64 vnum, const N& nome)
    {
        // A missing zone is reported once, and its range is not checked, since there is none.
        const auto z = zone_.constFind(zona);
        if (z == zone_.cend()) {
            aggiungi(zona, tipo, vnum, QStringLiteral("zona-inesistente"),
                     QStringLiteral("%1 appartiene alla zona %2, che non esiste: creare la zona o spostare l'elemento "
                                    "in una zona esistente.")
                         .arg(Nome(nome))
                         .arg(zona));
            return;
        }
        // For example, zone 30 runs from 3000 to 3099, so mob 3100 of zone 30 gets
        // vnum-fuori-zona.
        if (vnum < z->primo || vnum > z->ultimo)
            aggiungi(zona, tipo, vnum, QStringLiteral("vnum-fuori-zona"),
                     QStringLiteral("%1 ha un vnum fuori dall'intervallo della zona %2 (da %3 a %4): cambiarne il "
                                    "vnum.")
                         .arg(Nome(nome))
                         .arg(zona)
                         .arg(z->primo)
                         .arg(z->ultimo));
    }

    // Colours and line lengths of a descriptive text.
    // `nome` makes the element's name only when a finding needs it: this
    // runs on every text of the world.
    template <typename Nome>
    void testoDescrittivo(qint64 zona, TipoRilievo tipo, qint64 vnum, const Nome& nome, const TestoRiga& riga,
                          const QString& tabella, const QString& colonna, qint64 rowid, bool righe)
    {
        // Bytes come first, and the text only when needed. Titles and short descriptions pass
        // righe as false, so only their colours are checked.
        if (daGuardare(riga, righe))
            testoDescrittivo(zona, tipo, vnum, nome, riga.testo(), tabella, colonna, rowid, righe);
    }
    // Without colour codes and with short lines there is nothing to find:
    // most texts stop here, as bytes.
    static bool daGuardare(const TestoRiga& riga, bool righe)
    {
        // A text without the sequence "$c00" can give no colour finding. When lines are checked, a
        // text whose lines all fit in 79 bytes cannot have a long line either.
        return riga.contiene("$c00") || (righe && !riga.righeEntro(LunghezzaRigaSchermo));
    }
    template <typename Nome>
    void testoDescrittivo(qint64 zona, TipoRilievo tipo, qint64 vnum, const Nome& nome, const QString& testo,
                          const QString& tabella, const QString& colonna, qint64 rowid, bool righe)
    {
        if (testo.isEmpty())
            return;
        // codici is reused, so CodiciColoreErrati and ColoreAperto run only on texts that contain
        // "$c00".
        const bool codici = testo.contains(QLatin1String("$c00"));
        const QStringList errati = codici ? CodiciColoreErrati(testo) : QStringList();
        if (!errati.isEmpty())
            aggiungi(zona, tipo, vnum, QStringLiteral("colore-errato"),
                     QStringLiteral("%1 contiene codici colore che non vanno da 00 a 15 (%2): correggerli.")
                         .arg(nome(), errati.join(QStringLiteral(", "))));
        if (codici && ColoreAperto(testo)) {
            Rilievo& r = aggiungi(zona, tipo, vnum, QStringLiteral("colore-aperto"),
                                  QStringLiteral("%1 finisce in un colore diverso dal grigio chiaro, che colora anche "
                                                 "quello che il MUD scrive dopo: chiuderlo con %2.")
                                      .arg(nome(), chiusura_));
            // The repair appends chiusura_, the code of ColorePredefinito, to this column of the
            // row with this rowid in tabella.
            Riparazione rip;
            rip.azione = Riparazione::Azione::ChiudiColore;
            rip.tabella = tabella;
            rip.colonna = colonna;
            rip.id = rowid;
            rip.descrizione = aggiungiChiusura_;
            r.riparazione = rip;
        }
        if (!righe)
            return;
        // Lines are cut by hand: this runs on every description of the
        // world, where a split into new strings would cost more than the
        // rest of the check.
        const QStringView t(testo);
        qsizetype inizio = 0;
        for (int riga = 1; inizio <= t.size(); ++riga) {
            qsizetype fine = inizio;
            while (fine < t.size() && t[fine] != u'\r' && t[fine] != u'\n')
                ++fine;
            // The limit is compared with the count from LunghezzaVisibile, not with the raw
            // length.
            const qsizetype lunghezza = LunghezzaVisibile(t.mid(inizio, fine - inizio));
            if (lunghezza > LunghezzaRigaSchermo) {
                aggiungi(zona, tipo, vnum, QStringLiteral("riga-troppo-lunga"),
                         QStringLiteral("%1: la riga %2 ha %3 caratteri, oltre i %4 di uno schermo.")
                             .arg(nome())
                             .arg(riga)
                             .arg(lunghezza)
                             .arg(LunghezzaRigaSchermo));
                // Only the first long line of a text is reported.
                break;
            }
            // CR followed by LF is one break, while a lone CR or LF is a break of its own, so
            // "a\n\nb" has an empty second line.
            if (fine + 1 < t.size() && t[fine] == u'\r' && t[fine + 1] == u'\n')
                ++fine;
            inizio = fine + 1;
        }
    }

    template <typename N>
    void mudprog(qint64 zona, TipoRilievo tipo, qint64 vnum, const N& nome, const TestoRiga& riga)
    {
        // A text with no bytes has no mudprog, and this also spares an empty text from being
        // converted.
        if (riga.vuoto())
            return;
        // A mudprog written out in full (">greet_prog 100~" and its lines),
        // as imported worlds carry them, is no attachment: only a text that
        // attaches files is held to the attachment form.
        const QString& testo = riga.testo();
        // The match ignores case, so "IN_FILE_PROG" counts too.
        if (!testo.contains(QLatin1String("in_file_prog"), Qt::CaseInsensitive))
            return;
        const QStringList errate = RigheAncoraggioErrate(testo);
        if (!errate.isEmpty())
            aggiungi(zona, tipo, vnum, QStringLiteral("mudprog-ancoraggio-errato"),
                     QStringLiteral("%1: le righe dei mudprog non sono nella forma \">in_file_prog NOME~\" chiusa da "
                                    "\"|\" (%2).")
                         .arg(Nome(nome), errate.join(QStringLiteral("; "))));
    }

    template <typename N>
    void vuoto(qint64 zona, TipoRilievo tipo, qint64 vnum, const N& nome, const QString& campo, const TestoRiga& testo)
    {
        // Empty texts count as blank, as do texts made only of spaces.
        if (testo.soloSpazi())
            aggiungi(zona, tipo, vnum, QStringLiteral("testo-vuoto"),
                     QStringLiteral("%1 ha il campo \"%2\" vuoto: scriverlo.").arg(Nome(nome), campo));
    }

    template <typename N>
    void segnaposto(qint64 zona, TipoRilievo tipo, qint64 vnum, const N& nome, const QStringList& campi)
    {
        // One finding per element lists all of its placeholder fields, for example "titolo,
        // descrizione".
        if (!campi.isEmpty())
            aggiungi(zona, tipo, vnum, QStringLiteral("testo-segnaposto"),
                     QStringLiteral("%1 ha ancora il testo scritto dal programma in: %2. Scrivere il testo vero.")
                         .arg(Nome(nome), campi.join(QStringLiteral(", "))));
    }

    // Builds a repair that deletes one row of tabella by its id, with descrizione as the text
    // shown for it.
    Riparazione eliminaRiga(const QString& tabella, qint64 id, const QString& descrizione)
    {
        Riparazione r;
        r.azione = Riparazione::Azione::EliminaRiga;
        r.tabella = tabella;
        r.id = id;
        r.descrizione = descrizione;
        return r;
    }

    // ---- the checks ----

    void zone()
    {
        // Zones are taken in number order. Columns 3 to 5 are compared with the texts the program
        // writes for a new zone.
        Query q = seleziona(QStringLiteral("SELECT \"Number\", VnumLow, VnumHigh, Author, Email, Difficulty FROM Zona "
                                           "WHERE %1 ORDER BY \"Number\"")
                                .arg(filtro(u"\"Number\"")));
        // Prepared once and run again for each zone.
        Query conta[4] = {
            db_.prepara(QStringLiteral("SELECT COUNT(DISTINCT Vnum) FROM Room WHERE Vnum BETWEEN ? AND ?")),
            db_.prepara(QStringLiteral("SELECT COUNT(DISTINCT Vnum) FROM Mob WHERE Vnum BETWEEN ? AND ?")),
            db_.prepara(QStringLiteral("SELECT COUNT(DISTINCT Vnum) FROM Obj WHERE Vnum BETWEEN ? AND ?")),
            db_.prepara(QStringLiteral("SELECT COUNT(DISTINCT Vnum) FROM Shop WHERE Vnum BETWEEN ? AND ?")),
        };
        const QString tipi[4] = {QStringLiteral("stanze"), QStringLiteral("mob"), QStringLiteral("oggetti"),
                                 QStringLiteral("negozi")};
        while (q.next()) {
            const qint64 numero = q.intero(0);
            const qint64 primo = q.intero(1), ultimo = q.intero(2);
            const QString nome = QStringLiteral("La zona %1").arg(numero);
            QStringList campi;
            if (q.testo(3) == SegnapostoAutoreArea)
                campi << QStringLiteral("autore");
            if (q.testo(4) == SegnapostoEmailArea)
                campi << QStringLiteral("e-mail");
            if (q.testo(5) == SegnapostoDifficoltaArea)
                campi << QStringLiteral("difficolta'");
            segnaposto(numero, TipoRilievo::Zona, numero, nome, campi);
            // A zone whose last vnum is below its first has no range to fill, though its
            // placeholders were still reported.
            if (ultimo < primo)
                continue;
            QStringList piene;
            for (int i = 0; i < 4; ++i) {
                conta[i].esegui({primo, ultimo});
                // Counts the distinct vnums in the range, whatever zone their rows name. For
                // example, 3000 to 3099 is 100 vnums, so 100 distinct rooms in it leave none free
                // and add "stanze".
                if (conta[i].next() && conta[i].intero(0) >= ultimo - primo + 1)
                    piene << tipi[i];
                conta[i].finisci();
            }
            if (!piene.isEmpty())
                aggiungi(numero, TipoRilievo::Zona, numero, QStringLiteral("zona-piena"),
                         QStringLiteral("La zona %1 non ha piu' vnum liberi per: %2.")
                             .arg(numero)
                             .arg(piene.join(QStringLiteral(", "))));
        }
    }

    void stanze()
    {
        // The columns of the room file first, for the export's own rules.
        Query q = seleziona(QStringLiteral("SELECT %1, rowid FROM Room WHERE %2 ORDER BY Vnum, rowid")
                                .arg(ColonneFileStanze, filtro(u"Zona")));
        const esportazione::LimitiNumerici limiti(q, 21);
        while (q.next()) {
            // rowid comes after the 21 room-file columns. Of those, 0 is the vnum, 1 the zone, 2
            // and 3 the title and description, 7 and 10 the teleport switch and target, and 20 the
            // mudprog.
            const qint64 rowid = q.intero(21), vnum = q.intero(0), zona = q.intero(1);
            const auto nome = [vnum] { return QStringLiteral("La stanza %1").arg(vnum); };
            if (regole_) {
                // From here on, problems the export rules find are recorded against this room.
                file_.elemento(QStringLiteral("Stanza"), vnum);
                esportazione::RegoleStanza(q, limiti, file_);
            }
            const TestoRiga titolo(q, 2), descrizione(q, 3);
            // Primo keeps the zone of the first row of a vnum stored twice, as the other lookups
            // do.
            Primo(stanze_, vnum, zona);
            // When one zone is checked, these rooms' exits are all read by uscite(), so uscita()
            // can answer for them from memory.
            if (zona_)
                stanzeAmbito_.insert(vnum);
            // Rows come in vnum order, so each zone's list is sorted, and a vnum stored twice
            // appears twice in a row.
            stanzeZona_[zona].append(vnum);
            appartenenza(zona, TipoRilievo::Stanza, vnum, nome);
            vuoto(zona, TipoRilievo::Stanza, vnum, nome, QStringLiteral("Titolo"), titolo);
            QStringList campi;
            if (titolo.uguale(SegnapostoTitoloStanza))
                campi << QStringLiteral("titolo");
            if (descrizione.uguale(SegnapostoDescrizioneStanza))
                campi << QStringLiteral("descrizione");
            segnaposto(zona, TipoRilievo::Stanza, vnum, nome, campi);
            // A value of 1 in column 7 turns the teleport on. Only then is the target in column 10
            // checked and made a way for raggiungibili().
            if (q.intero(7) == 1) {
                const qint64 destinazione = q.intero(10);
                const std::optional<qint64> zonaDestinazione = zonaStanza(destinazione);
                if (!zonaDestinazione)
                    aggiungi(zona, TipoRilievo::Stanza, vnum, QStringLiteral("teletrasporto-verso-nulla"),
                             QStringLiteral("La stanza %1 teletrasporta nella stanza %2, che non esiste: correggere il "
                                            "teletrasporto.")
                                 .arg(vnum)
                                 .arg(destinazione));
                else
                    archi_.append({vnum, zona, destinazione, *zonaDestinazione});
            }
            testoDescrittivo(
                zona, TipoRilievo::Stanza, vnum,
                [&] { return (QStringLiteral("Il titolo della stanza %1").arg(vnum)); }, titolo, QStringLiteral("Room"),
                QStringLiteral("Titolo"), rowid, false);
            testoDescrittivo(
                zona, TipoRilievo::Stanza, vnum,
                [&] { return (QStringLiteral("La descrizione della stanza %1").arg(vnum)); }, descrizione,
                QStringLiteral("Room"), QStringLiteral("Descr"), rowid, true);
            // Made last, once every other column of the row has been read.
            mudprog(zona, TipoRilievo::Stanza, vnum, nome, TestoRiga(q, 20));
        }
    }

    void uscite()
    {
        // Only the first stored exit of a direction is the room's. They are
        // all read before any is judged: the way back of one is another.
        struct Riga {
            DatiUscita uscita;
            qint64 vnum;
            int dir;
            QString descrizione;
        };
        // Holds each judged exit together with its description, copied out of the row, since the
        // statement is gone by the time the exits are judged.
        std::vector<Riga> righe;
        {
            // The columns of the room file first, for the export's own rules.
            const QString colonne = QStringLiteral("SELECT %1, rowid FROM RoomExit ").arg(ColonneFileUscite);
            // When one zone is checked, these are the exits of rooms whose Zona is that zone; for
            // the whole world, every exit. The columns are 0 vnum, 1 direction, 2 target, 3 door
            // flags, 4 key, 11 description and 12 rowid.
            Query q = zona_ ? db_.esegui(colonne + QStringLiteral("WHERE Vnum IN (SELECT Vnum FROM Room WHERE Zona = "
                                                                  "?1) ORDER BY Vnum, Dir, rowid"),
                                         {*zona_})
                            : db_.esegui(colonne + QStringLiteral("ORDER BY Vnum, Dir, rowid"));
            const esportazione::LimitiNumerici limiti(q, 12);
            qint64 ultimoVnum = 0;
            int ultimaDir = -1;
            std::optional<qint64> elementoUscite;
            while (q.next()) {
                const qint64 vnum = q.intero(0);
                const int dir = int(q.intero(1));
                // Exits of a room that is not there are orphans (orfane()),
                // which the export passes over.
                if (!zona_ && !stanze_.contains(vnum)) {
                    // Only the check of every zone has all rooms in stanze_, so only there does a
                    // missing vnum prove an orphan. When one zone is checked, the query already
                    // keeps only exits of existing rooms.
                    usciteOrfane_.push_back({q.intero(12), vnum, dir});
                    continue;
                }
                // file_.elemento is called once per room, when the vnum changes. The export rules
                // run on every row, including repeats of a direction.
                if (regole_) {
                    // A room's exits are reported against the room, as the
                    // export writes them under it.
                    if (!elementoUscite || vnum != *elementoUscite)
                        file_.elemento(QStringLiteral("Stanza"), vnum);
                    elementoUscite = vnum;
                    esportazione::RegoleUscita(q, limiti, file_);
                }
                // Later rows for the same room and direction still pass through the export rules
                // above, but they are not judged. Rows come ordered by vnum, direction and rowid,
                // so the first row is the one kept.
                if (vnum == ultimoVnum && dir == ultimaDir)
                    continue;
                ultimoVnum = vnum;
                ultimaDir = dir;
                const DatiUscita u{q.intero(12), q.intero(2), q.intero(3), q.intero(4)};
                uscitePrime_.push_back({{vnum, dir}, u});
                // Only a description with something to find is kept.
                const TestoRiga descrizione(q, 11);
                // The view dies with the row, so a description worth checking is copied. The
                // others are kept empty, and testoDescrittivo skips them.
                righe.push_back({u, vnum, dir, daGuardare(descrizione, true) ? descrizione.testo() : QString()});
            }
        }
        // In the order they were read, which is theirs unless a column holds
        // something other than a number.
        const auto perChiave = [](const UscitaPrima& a, const UscitaPrima& b) { return a.chiave < b.chiave; };
        // stable_sort keeps equal keys in the order they were read. When every key column holds
        // integers the list is already sorted, and the sort is skipped.
        if (!std::is_sorted(uscitePrime_.cbegin(), uscitePrime_.cend(), perChiave))
            std::stable_sort(uscitePrime_.begin(), uscitePrime_.end(), perChiave);
        // A room's exits come one after the other: its zone is looked up once.
        std::optional<qint64> vnumZona;
        qint64 zona = 0;
        for (const Riga& riga : righe) {
            const qint64 rowid = riga.uscita.rowid, vnum = riga.vnum;
            const int dir = riga.dir;
            const qint64 destinazione = riga.uscita.vnumUscita, flag = riga.uscita.flagPorta,
                         chiave = riga.uscita.chiave;
            // vnumZona starts empty, so the first row always looks its zone up.
            if (vnum != vnumZona) {
                vnumZona = vnum;
                // A room that is not found gives zone 0.
                zona = zonaStanza(vnum).value_or(0);
            }
            const QString direzione = NomeDirezione(dir);
            const auto nome = [&]() -> QString {
                return QLatin1String("L'uscita ") % direzione % QLatin1String(" della stanza ") % Cifre(vnum).vista();
            };
            testoDescrittivo(
                zona, TipoRilievo::Uscita, vnum,
                [&] {
                    return QStringLiteral("La descrizione dell'uscita %1 della stanza %2")
                        .arg(NomeDirezione(dir))
                        .arg(vnum);
                },
                riga.descrizione, QStringLiteral("RoomExit"), QStringLiteral("Descr"), rowid, true);
            // The key is checked only for exits that have a door (PortaPresente) and a key above
            // 0.
            if ((flag & PortaPresente) && chiave > 0) {
                const std::optional<DatiOggetto> k = oggetto(chiave);
                if (!k)
                    aggiungi(zona, TipoRilievo::Uscita, vnum, QStringLiteral("chiave-inesistente"),
                             QStringLiteral("%1 si apre con la chiave %2, che non e' un oggetto: indicare una chiave "
                                            "esistente.")
                                 .arg(nome())
                                 .arg(chiave));
                else if (k->tipo != TipoChiave)
                    aggiungi(zona, TipoRilievo::Uscita, vnum, QStringLiteral("chiave-non-chiave"),
                             QStringLiteral("%1 si apre con l'oggetto %2, che non e' di tipo \"Chiave\".")
                                 .arg(nome())
                                 .arg(chiave));
            }
            // These two destinations lead to no room, so they make no way and need no way back.
            if (destinazione == VnumSoloDescrizione || destinazione == VnumWilderness)
                continue;
            const std::optional<qint64> zonaDestinazione = zonaStanza(destinazione);
            if (!zonaDestinazione) {
                aggiungi(zona, TipoRilievo::Uscita, vnum, QStringLiteral("uscita-verso-nulla"),
                         QStringLiteral("%1 porta alla stanza %2, che non esiste: correggere la destinazione o "
                                        "eliminare l'uscita.")
                             .arg(nome())
                             .arg(destinazione));
                continue;
            }
            // Every exit to an existing room becomes a way for raggiungibili(), whether within a
            // zone or across zones.
            archi_.append({vnum, zona, destinazione, *zonaDestinazione});
            // The findings below are the most frequent of a world: their
            // texts are put together in one go.
            if (*zonaDestinazione != zona)
                aggiungi(zona, TipoRilievo::Uscita, vnum, QStringLiteral("uscita-fuori-zona"),
                         QLatin1String("L'uscita ") % direzione % QLatin1String(" della stanza ") %
                             Cifre(vnum).vista() % QLatin1String(" porta alla stanza ") % Cifre(destinazione).vista() %
                             QLatin1String(" della zona ") % Cifre(*zonaDestinazione).vista() % u'.');
            // A direction without an opposite has no way back to look for.
            const int indietro = Vocabolario::DirezioneOpposta(dir);
            if (indietro < 0)
                continue;
            const std::optional<DatiUscita> ritorno = uscita(destinazione, indietro);
            // A way back that leads elsewhere is a warning without a repair; only a missing way
            // back gets AggiungiUscitaRitorno.
            if (!ritorno || ritorno->vnumUscita != vnum) {
                const QString direzioneRitorno = NomeDirezione(indietro);
                Rilievo& r = aggiungi(
                    zona, TipoRilievo::Uscita, vnum, QStringLiteral("uscita-senza-ritorno"),
                    ritorno
                        ? QString(QLatin1String("L'uscita ") % direzione % QLatin1String(" della stanza ") %
                                  Cifre(vnum).vista() % QLatin1String(" porta alla stanza ") %
                                  Cifre(destinazione).vista() % QLatin1String(", la cui uscita ") % direzioneRitorno %
                                  QLatin1String(" porta alla stanza ") % Cifre(ritorno->vnumUscita).vista() %
                                  QLatin1String(" e non torna indietro: controllare che sia voluto."))
                        : QString(QLatin1String("L'uscita ") % direzione % QLatin1String(" della stanza ") %
                                  Cifre(vnum).vista() % QLatin1String(" porta alla stanza ") %
                                  Cifre(destinazione).vista() % QLatin1String(", che non ha l'uscita ") %
                                  direzioneRitorno % QLatin1String(" per tornare: aggiungerla.")));
                if (!ritorno) {
                    Riparazione& rip = r.riparazione.emplace();
                    rip.azione = Riparazione::Azione::AggiungiUscitaRitorno;
                    rip.vnum = vnum;
                    rip.direzione = dir;
                    rip.destinazione = destinazione;
                    rip.descrizione = QLatin1String("Aggiungere l'uscita ") % direzioneRitorno %
                                      QLatin1String(" della stanza ") % Cifre(destinazione).vista() %
                                      QLatin1String(" verso la stanza ") % Cifre(vnum).vista();
                }
                continue;
            }
            // Doors are compared only for passages whose two exits lead to each other.
            porte(zona, vnum, dir, flag, chiave, destinazione, *zonaDestinazione, indietro, *ritorno);
        }
    }

    // The two sides of a passage whose exits lead to each other.
    void porte(qint64 zona, qint64 vnum, int dir, qint64 flag, qint64 chiave, qint64 destinazione,
               qint64 zonaDestinazione, int indietro, const DatiUscita& ritorno)
    {
        // qui and la tell whether each side of the passage has PortaPresente set.
        const bool qui = flag & PortaPresente, la = ritorno.flagPorta & PortaPresente;
        // When the whole world is checked, every room is in scope.
        const bool altroInAmbito = !zona_ || zonaDestinazione == *zona_;
        auto copia = [&](Rilievo& r) {
            Riparazione rip;
            rip.azione = Riparazione::Azione::CopiaPorta;
            rip.vnum = vnum;
            rip.direzione = dir;
            rip.destinazione = destinazione;
            rip.descrizione = QStringLiteral(
                                  "Copiare la porta dell'uscita %1 della stanza %2 sull'uscita %3 della "
                                  "stanza %4")
                                  .arg(NomeDirezione(dir))
                                  .arg(vnum)
                                  .arg(NomeDirezione(indietro))
                                  .arg(destinazione);
            r.riparazione = rip;
        };
        // A door that is only on the other side gets reported when that side's exit is judged,
        // which requires that side to be in scope.
        if (qui && !la) {
            Rilievo& r = aggiungi(zona, TipoRilievo::Uscita, vnum, QStringLiteral("porta-da-un-lato"),
                                  QStringLiteral("L'uscita %1 della stanza %2 ha una porta, ma l'uscita %3 della "
                                                 "stanza %4 che torna indietro no: mettere la porta da tutti e due i "
                                                 "lati.")
                                      .arg(NomeDirezione(dir))
                                      .arg(vnum)
                                      .arg(NomeDirezione(indietro))
                                      .arg(destinazione));
            copia(r);
            return;
        }
        if (!qui || !la)
            return;
        // Both sides: one finding for the pair, from the side that comes
        // first, or from the side in the checked zone.
        const bool primo = std::pair(vnum, dir) < std::pair(destinazione, indietro);
        if (!primo && altroInAmbito)
            return;
        const int statoQui = statoPorta(vnum, dir), statoLa = statoPorta(destinazione, indietro);
        // When the reset state and the key are the same on both sides, there is nothing to report.
        if (statoQui == statoLa && chiave == ritorno.chiave)
            return;
        const auto stato = [](int s) {
            return s == StatoPortaIndifferente ? QStringLiteral("lasciata com'e'")
                                               : Vocabolario::StatiPorta().etichetta(s).toLower();
        };
        // A difference of state is reported first, and a different key only when the states agree.
        // In either case the repair copies this side's door onto the other side.
        Rilievo& r = aggiungi(
            zona, TipoRilievo::Uscita, vnum, QStringLiteral("porta-da-un-lato"),
            statoQui != statoLa
                ? QStringLiteral("La porta dell'uscita %1 della stanza %2 al reset e' %3, quella dell'uscita %4 "
                                 "della stanza %5 e' %6: dare ai due lati lo stesso stato.")
                      .arg(NomeDirezione(dir))
                      .arg(vnum)
                      .arg(stato(statoQui), NomeDirezione(indietro))
                      .arg(destinazione)
                      .arg(stato(statoLa))
                : QStringLiteral("La porta dell'uscita %1 della stanza %2 si apre con la chiave %3, quella "
                                 "dell'uscita %4 della stanza %5 con la chiave %6: dare ai due lati la stessa chiave.")
                      .arg(NomeDirezione(dir))
                      .arg(vnum)
                      .arg(chiave)
                      .arg(NomeDirezione(indietro))
                      .arg(destinazione)
                      .arg(ritorno.chiave));
        copia(r);
    }

    // Rooms no way leads to: the zone's first room, what the world's exits
    // and teleports lead to from another zone, and what those lead to
    // within the zone, are reached.
    void raggiungibili()
    {
        // A room counts as reached if it is the zone's first room, the destination of any way from
        // another zone, or reachable from one of these.
        if (zona_) {
            // Entries from other zones, which the zone's own rows do not show.
            Query q = db_.esegui(
                QStringLiteral("SELECT Vnum, VnumExit FROM RoomExit WHERE VnumExit IN (SELECT Vnum FROM Room WHERE "
                               "Zona = ?1) AND Vnum NOT IN (SELECT Vnum FROM Room WHERE Zona = ?1) "
                               "UNION ALL SELECT Vnum, TlpVnum FROM Room WHERE TlpOn = 1 AND Zona <> ?1 AND TlpVnum IN "
                               "(SELECT Vnum FROM Room WHERE Zona = ?1)"),
                {*zona_});
            // An exit whose room belongs to another zone, going by that room's first stored row,
            // becomes a way into the checked zone.
            while (q.next())
                if (const std::optional<qint64> z = zonaStanza(q.intero(0)); z && *z != *zona_)
                    archi_.append({q.intero(0), *z, q.intero(1), *zona_});
        }
        // The ways within a zone, sorted by the room they leave: a room's
        // are one run of the list. A whole world has tens of thousands.
        std::vector<std::pair<qint64, qint64>> vicini;
        vicini.reserve(size_t(archi_.size()));
        QSet<qint64> raggiunte;
        raggiunte.reserve(stanzeAmbito_.size() + stanze_.size());
        std::vector<qint64> daVisitare;
        auto raggiungi = [&](qint64 v) {
            if (!raggiunte.contains(v)) {
                raggiunte.insert(v);
                daVisitare.push_back(v);
            }
        };
        // A way across zones makes its target a starting point, while the ways within a zone are
        // the ones searched.
        for (const Arco& a : archi_) {
            if (a.zonaDa == a.zonaA)
                vicini.emplace_back(a.da, a.a);
            else
                raggiungi(a.a);
        }
        // Sorted by (from, to), so a room's neighbours form one contiguous run.
        std::sort(vicini.begin(), vicini.end());
        // The lowest room vnum of each zone is a starting point.
        for (auto it = stanzeZona_.cbegin(); it != stanzeZona_.cend(); ++it)
            if (!it->isEmpty())
                raggiungi(*std::min_element(it->cbegin(), it->cend()));
        // A depth-first walk with an explicit stack. raggiungi marks a room only once, so each
        // room is pushed at most once.
        while (!daVisitare.empty()) {
            const qint64 v = daVisitare.back();
            daVisitare.pop_back();
            // (v, smallest qint64) sorts before every pair starting with v, so lower_bound lands
            // on the first of them.
            auto w = std::lower_bound(vicini.cbegin(), vicini.cend(), std::pair(v, std::numeric_limits<qint64>::min()));
            for (; w != vicini.cend() && w->first == v; ++w)
                raggiungi(w->second);
        }
        // stanzeZona_ holds the rooms of the zones checked. Its lists are sorted, so a repeated
        // vnum follows itself and is reported only once.
        for (auto it = stanzeZona_.cbegin(); it != stanzeZona_.cend(); ++it) {
            qint64 precedente = 0;
            bool prima = true;
            for (qint64 v : *it) {
                if (!prima && v == precedente)
                    continue;
                prima = false;
                precedente = v;
                if (!raggiunte.contains(v))
                    aggiungi(it.key(), TipoRilievo::Stanza, v, QStringLiteral("stanza-irraggiungibile"),
                             QLatin1String("Nessuna uscita ne' teletrasporto porta alla stanza ") % Cifre(v).vista() %
                                 QLatin1String(", dalla prima stanza della zona ") % Cifre(it.key()).vista() %
                                 QLatin1String(" o da un'altra zona: collegarla."));
            }
        }
    }

    void extradescrizioni()
    {
        // For each table: the extra-description table, its element table, that table's zone
        // column, the element's word used in messages, and the kind of finding.
        struct Tabella {
            QString extra, elemento, zona, nome;
            TipoRilievo tipo;
        };
        const Tabella tabelle[] = {
            {QStringLiteral("RoomDescr"), QStringLiteral("Room"), QStringLiteral("Zona"), QStringLiteral("stanza"),
             TipoRilievo::Stanza},
            {QStringLiteral("ObjDescr"), QStringLiteral("Obj"), QStringLiteral("Zone"), QStringLiteral("oggetto"),
             TipoRilievo::Oggetto},
        };
        for (const Tabella& t : tabelle) {
            // The extra descriptions of the scope's rooms or objects, each
            // with the zone of its element (the first stored with its vnum).
            Query q =
                zona_ ? db_.esegui(QStringLiteral("SELECT d.ID, d.Vnum, d.Keywords, d.Testo, d.Tipo FROM %1 d "
                                                  "WHERE d.Vnum IN (SELECT Vnum FROM %2 WHERE %3 = ?1) ORDER "
                                                  "BY d.Vnum, d.ID")
                                       .arg(t.extra, t.elemento, t.zona),
                                   {*zona_})
                      : db_.esegui(QStringLiteral("SELECT ID, Vnum, Keywords, Testo, Tipo FROM %1 ORDER BY Vnum, ID")
                                       .arg(t.extra));
            // The columns are 0 ID, 1 vnum, 2 keywords, 3 text and 4 Tipo.
            while (q.next()) {
                const qint64 vnum = q.intero(1);
                // The zone of the element's first stored row; an extra
                // description of an element that is not there is an
                // orphan (orfane()).
                qint64 zona = 0;
                if (t.tipo == TipoRilievo::Stanza) {
                    const std::optional<qint64> z = zonaStanza(vnum);
                    // Orphans are kept only when the whole world is checked; when one zone is
                    // checked, orfane() finds them with a query of its own.
                    if (!z) {
                        if (!zona_)
                            extraStanzeOrfane_.push_back({q.intero(0), vnum, 0});
                        continue;
                    }
                    zona = *z;
                } else {
                    const std::optional<DatiOggetto> o = oggetto(vnum);
                    if (!o) {
                        if (!zona_)
                            extraOggettiOrfane_.push_back({q.intero(0), vnum, 0});
                        continue;
                    }
                    // An object's extra description takes the object's Zone column.
                    zona = o->zona;
                }
                const TestoRiga testo(q, 3);
                if (regole_) {
                    file_.elemento(t.tipo == TipoRilievo::Stanza ? QStringLiteral("Stanza") : QStringLiteral("Oggetto"),
                                   vnum);
                    // The export rules see the keywords, the text and Tipo together.
                    esportazione::RegoleExtra(q.testo(2), testo.testo(), q.testo(4), file_);
                }
                const auto nome = [&] {
                    return QStringLiteral("L'extradescrizione \"%1\" dell'%2 %3")
                        .arg(q.testo(2), t.nome == u"stanza" ? QStringLiteral("a stanza") : t.nome)
                        .arg(vnum);
                };
                // The findings of this text are those added from here on. For objects they are
                // turned to open the object, since aggiungi sends extra descriptions to their
                // room.
                const qsizetype prima = rilievi_.size();
                testoDescrittivo(zona, TipoRilievo::Extradescrizione, vnum, nome, testo, t.extra,
                                 QStringLiteral("Testo"), q.intero(0), true);
                for (qsizetype i = prima; i < rilievi_.size(); ++i)
                    if (t.tipo == TipoRilievo::Oggetto) {
                        rilievi_[i].apri = TipoRilievo::Oggetto;
                        rilievi_[i].vnumDaAprire = vnum;
                    }
            }
        }
    }

    void mob()
    {
        // rowid and Zona follow the mob-file columns at 37 and 38. Column 1 holds the names, 2 to
        // 4 the short, long and full descriptions, and 36 the mudprog.
        Query q = seleziona(QStringLiteral("SELECT %1, rowid, Zona FROM Mob WHERE %2 ORDER BY Vnum, rowid")
                                .arg(ColonneFileMob, filtro(u"Zona")));
        const esportazione::LimitiNumerici limiti(q, 37);
        while (q.next()) {
            const qint64 rowid = q.intero(37), vnum = q.intero(0), zona = q.intero(38);
            const auto nome = [vnum] { return QStringLiteral("Il mob %1").arg(vnum); };
            if (regole_) {
                file_.elemento(QStringLiteral("Mob"), vnum);
                esportazione::RegoleMob(q, limiti, file_);
            }
            appartenenza(zona, TipoRilievo::Mob, vnum, nome);
            const TestoRiga nomi(q, 1), corta(q, 2), lunga(q, 3), descrizione(q, 4);
            // The names and the short description must not be blank; the long and full
            // descriptions may be.
            vuoto(zona, TipoRilievo::Mob, vnum, nome, QStringLiteral("Nomi"), nomi);
            vuoto(zona, TipoRilievo::Mob, vnum, nome, QStringLiteral("Descrizione corta"), corta);
            QStringList campi;
            if (nomi.uguale(SegnapostoNomiMob))
                campi << QStringLiteral("nomi");
            if (corta.uguale(SegnapostoCortaMob))
                campi << QStringLiteral("descrizione corta");
            if (lunga.uguale(SegnapostoLungaMob))
                campi << QStringLiteral("descrizione lunga");
            if (descrizione.uguale(SegnapostoDescrizioneMob))
                campi << QStringLiteral("descrizione");
            segnaposto(zona, TipoRilievo::Mob, vnum, nome, campi);
            const QString mobTab = QStringLiteral("Mob");
            // The short description is a single line, so only its colours are checked.
            testoDescrittivo(
                zona, TipoRilievo::Mob, vnum,
                [&] { return (QStringLiteral("La descrizione corta del mob %1").arg(vnum)); }, corta, mobTab,
                QStringLiteral("Short"), rowid, false);
            testoDescrittivo(
                zona, TipoRilievo::Mob, vnum,
                [&] { return (QStringLiteral("La descrizione lunga del mob %1").arg(vnum)); }, lunga, mobTab,
                QStringLiteral("Long"), rowid, true);
            testoDescrittivo(
                zona, TipoRilievo::Mob, vnum, [&] { return (QStringLiteral("La descrizione del mob %1").arg(vnum)); },
                descrizione, mobTab, QStringLiteral("Descr"), rowid, true);
            mudprog(zona, TipoRilievo::Mob, vnum, nome, TestoRiga(q, 36));
        }
    }

    void oggetti()
    {
        // Here rowid is column 39 and Zone is 40. Column 5 is the type, 10 the key, 4 the action
        // text and 38 the mudprog.
        Query q = seleziona(QStringLiteral("SELECT %1, rowid, Zone FROM Obj WHERE %2 ORDER BY Vnum, rowid")
                                .arg(ColonneFileOggetti, filtro(u"Zone")));
        const esportazione::LimitiNumerici limiti(q, 39);
        while (q.next()) {
            const qint64 rowid = q.intero(39), vnum = q.intero(0), zona = q.intero(40);
            const auto nome = [vnum] { return QStringLiteral("L'oggetto %1").arg(vnum); };
            if (regole_) {
                file_.elemento(QStringLiteral("Oggetto"), vnum);
                esportazione::RegoleOggetto(q, limiti, file_);
            }
            appartenenza(zona, TipoRilievo::Oggetto, vnum, nome);
            const TestoRiga nomi(q, 1), corta(q, 2), lunga(q, 3), azione(q, 4);
            vuoto(zona, TipoRilievo::Oggetto, vnum, nome, QStringLiteral("Nomi"), nomi);
            vuoto(zona, TipoRilievo::Oggetto, vnum, nome, QStringLiteral("Descrizione corta"), corta);
            QStringList campi;
            if (nomi.uguale(SegnapostoNomiOggetto))
                campi << QStringLiteral("nomi");
            if (corta.uguale(SegnapostoCortaOggetto))
                campi << QStringLiteral("descrizione corta");
            if (lunga.uguale(SegnapostoLungaOggetto))
                campi << QStringLiteral("descrizione lunga");
            segnaposto(zona, TipoRilievo::Oggetto, vnum, nome, campi);
            const QString tab = QStringLiteral("Obj");
            testoDescrittivo(
                zona, TipoRilievo::Oggetto, vnum,
                [&] { return (QStringLiteral("La descrizione corta dell'oggetto %1").arg(vnum)); }, corta, tab,
                QStringLiteral("Short"), rowid, false);
            testoDescrittivo(
                zona, TipoRilievo::Oggetto, vnum,
                [&] { return (QStringLiteral("La descrizione lunga dell'oggetto %1").arg(vnum)); }, lunga, tab,
                QStringLiteral("Long"), rowid, true);
            testoDescrittivo(
                zona, TipoRilievo::Oggetto, vnum,
                [&] { return (QStringLiteral("L'azione dell'oggetto %1").arg(vnum)); }, azione, tab,
                QStringLiteral("Action"), rowid, true);
            const qint64 chiave = q.intero(10);
            // As with exits, only a container with a key above 0 has its key checked.
            if (q.intero(5) == TipoContenitore && chiave > 0) {
                const std::optional<DatiOggetto> k = oggetto(chiave);
                if (!k)
                    aggiungi(zona, TipoRilievo::Oggetto, vnum, QStringLiteral("chiave-inesistente"),
                             QStringLiteral("Il contenitore %1 si apre con la chiave %2, che non e' un oggetto: "
                                            "indicare una chiave esistente.")
                                 .arg(vnum)
                                 .arg(chiave));
                else if (k->tipo != TipoChiave)
                    aggiungi(zona, TipoRilievo::Oggetto, vnum, QStringLiteral("chiave-non-chiave"),
                             QStringLiteral("Il contenitore %1 si apre con l'oggetto %2, che non e' di tipo "
                                            "\"Chiave\".")
                                 .arg(vnum)
                                 .arg(chiave));
            }
            mudprog(zona, TipoRilievo::Oggetto, vnum, nome, TestoRiga(q, 38));
        }
    }

    void negozi()
    {
        // Column 29 is the shop's zone. Column 30 is 1 when any Zona_Mob row, in any zone, places
        // the keeper from column 22. Column 23 is the shop's room.
        Query q = seleziona(QStringLiteral("SELECT %1, Zona, EXISTS (SELECT 1 FROM Zona_Mob WHERE MobVnum = "
                                           "Shop.VnumMob) FROM Shop WHERE %2 ORDER BY Vnum, rowid")
                                .arg(ColonneFileNegozi, filtro(u"Zona")));
        const esportazione::LimitiNumerici limiti(q, 29);
        while (q.next()) {
            const qint64 vnum = q.intero(0), zona = q.intero(29), negoziante = q.intero(22), stanza = q.intero(23);
            if (regole_) {
                file_.elemento(QStringLiteral("Negozio"), vnum);
                esportazione::RegoleNegozio(q, limiti, file_);
            }
            appartenenza(zona, TipoRilievo::Negozio, vnum,
                         [vnum] { return QStringLiteral("Il negozio %1").arg(vnum); });
            // A keeper that does not exist is not also reported as never placed.
            if (!mobEsiste(negoziante))
                aggiungi(zona, TipoRilievo::Negozio, vnum, QStringLiteral("negoziante-inesistente"),
                         QStringLiteral("Il negoziante del negozio %1 e' il mob %2, che non esiste: indicare un mob "
                                        "esistente.")
                             .arg(vnum)
                             .arg(negoziante));
            else if (q.intero(30) == 0)
                aggiungi(zona, TipoRilievo::Negozio, vnum, QStringLiteral("negoziante-mai-caricato"),
                         QStringLiteral("Il negoziante del negozio %1, il mob %2, non e' caricato da nessun reset: "
                                        "posizionarlo nella stanza del negozio.")
                             .arg(vnum)
                             .arg(negoziante));
            if (!zonaStanza(stanza))
                aggiungi(zona, TipoRilievo::Negozio, vnum, QStringLiteral("negozio-stanza-inesistente"),
                         QStringLiteral("Il negozio %1 e' nella stanza %2, che non esiste: indicare una stanza "
                                        "esistente.")
                             .arg(vnum)
                             .arg(stanza));
        }
    }

    void caricamenti()
    {
        // Mobs placed in rooms.
        Query q =
            seleziona(QStringLiteral("SELECT ID, ZoneNumber, RoomVnum, MobVnum FROM Zona_Mob WHERE %1 ORDER BY ID")
                          .arg(filtro(u"ZoneNumber")));
        // Zone, room and mob come from each Zona_Mob row; caricamentoInZona checks the room, and
        // the mob is checked here.
        while (q.next()) {
            const qint64 zona = q.intero(1), stanza = q.intero(2), mob = q.intero(3);
            caricamentoInZona(zona, stanza, [mob] { return QStringLiteral("Il caricamento del mob %1").arg(mob); });
            if (!mobEsiste(mob))
                aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("caricamento-mob-inesistente"),
                         QStringLiteral("La stanza %1 carica il mob %2, che non esiste: eliminare il caricamento o "
                                        "creare il mob.")
                             .arg(stanza)
                             .arg(mob));
        }
        // Objects placed in rooms.
        q = seleziona(QStringLiteral("SELECT ID, ZoneNumber, RoomVnum, ObjVnum FROM Zona_Obj WHERE %1 ORDER BY ID")
                          .arg(filtro(u"ZoneNumber")));
        while (q.next()) {
            const qint64 zona = q.intero(1), stanza = q.intero(2), obj = q.intero(3);
            caricamentoInZona(zona, stanza,
                              [obj] { return QStringLiteral("Il caricamento dell'oggetto %1").arg(obj); });
            if (!oggetto(obj))
                aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("caricamento-oggetto-inesistente"),
                         QStringLiteral("La stanza %1 carica l'oggetto %2, che non esiste: eliminare il caricamento o "
                                        "creare l'oggetto.")
                             .arg(stanza)
                             .arg(obj));
        }
        // What placed mobs wear and carry.
        q = seleziona(QStringLiteral("SELECT c.ID, m.ZoneNumber, m.RoomVnum, m.MobVnum, c.Cmd, c.EqPos, c.ObjVnum FROM "
                                     "Zona_Mob_Cmd c JOIN Zona_Mob m ON m.ID = c.IDmob WHERE %1 ORDER BY c.ID")
                          .arg(filtro(u"m.ZoneNumber")));
        // Equipment lines are joined to the load that placed the mob, for its zone and room. A
        // missing object ends that line's check.
        while (q.next()) {
            const qint64 zona = q.intero(1), stanza = q.intero(2), mob = q.intero(3), posizione = q.intero(5),
                         obj = q.intero(6);
            const std::optional<DatiOggetto> o = oggetto(obj);
            if (!o) {
                aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("caricamento-oggetto-inesistente"),
                         QStringLiteral("Il mob %1 caricato nella stanza %2 ha l'oggetto %3, che non esiste: "
                                        "eliminarlo dal suo equipaggiamento o creare l'oggetto.")
                             .arg(mob)
                             .arg(stanza)
                             .arg(obj));
                continue;
            }
            // The position is clamped to the range -1..NumeroPosizioni before BitIndossabile. A
            // negative bit means no wear position is checked.
            const int bit = BitIndossabile(int(std::clamp<qint64>(posizione, -1, NumeroPosizioni)));
            const std::string_view comando = q.utf8(4);
            // Only the commands "E" and "e", compared as bytes, wear an object; any other command
            // passes unchecked.
            if ((comando == "E" || comando == "e") && bit >= 0 && !BitImpostato(o->indossabile, bit))
                aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("equipaggiamento-non-indossabile"),
                         QStringLiteral("Il mob %1 caricato nella stanza %2 indossa l'oggetto %3 nella posizione "
                                        "\"%4\", che l'oggetto non ammette.")
                             .arg(mob)
                             .arg(stanza)
                             .arg(obj)
                             .arg(Vocabolario::PosizioniEquipaggiamento().etichetta(posizione).trimmed()));
        }
        // Hates and fears of a mob.
        q = seleziona(QStringLiteral("SELECT c.ID, m.ZoneNumber, m.RoomVnum, m.MobVnum, c.\"Operator\" FROM "
                                     "Zona_Mob_Chr c JOIN Zona_Mob m ON m.ID = c.IDmob WHERE %1 AND c.Field = 7 "
                                     "ORDER BY c.ID")
                          .arg(filtro(u"m.ZoneNumber")));
        // Rows with Field 7 are hates and fears, and their Operator names the mob.
        while (q.next())
            if (!mobEsiste(q.intero(4)))
                aggiungi(q.intero(1), TipoRilievo::Caricamento, q.intero(2),
                         QStringLiteral("caricamento-mob-inesistente"),
                         QStringLiteral("Il mob %1 caricato nella stanza %2 odia o teme il mob %3, che non esiste: "
                                        "eliminare il sentimento.")
                             .arg(q.intero(3))
                             .arg(q.intero(2))
                             .arg(q.intero(4)));
        // Contents of placed containers, in a room ("r") or on a mob ("m").
        q = seleziona(
            QStringLiteral("SELECT p.ID, o.ZoneNumber, o.RoomVnum, o.ObjVnum, p.ObjVnum FROM Zona_Obj_Cmd p JOIN "
                           "Zona_Obj o ON o.ID = p.IDobj WHERE p.\"From\" = 'r' AND %1 "
                           "UNION ALL SELECT p.ID, m.ZoneNumber, m.RoomVnum, c.ObjVnum, p.ObjVnum FROM Zona_Obj_Cmd p "
                           "JOIN Zona_Mob_Cmd c ON c.ID = p.IDobj JOIN Zona_Mob m ON m.ID = c.IDmob WHERE "
                           "p.\"From\" = 'm' AND %2 ORDER BY 1")
                .arg(filtro(u"o.ZoneNumber"), filtro(u"m.ZoneNumber")));
        // Both halves give ID, zone, room, container and content, and ORDER BY 1 sorts them
        // together by ID.
        while (q.next()) {
            const qint64 zona = q.intero(1), stanza = q.intero(2), contenitore = q.intero(3), obj = q.intero(4);
            if (!oggetto(obj))
                aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("caricamento-oggetto-inesistente"),
                         QStringLiteral("Il contenitore %1 caricato nella stanza %2 contiene l'oggetto %3, che non "
                                        "esiste: eliminarlo dal contenuto o creare l'oggetto.")
                             .arg(contenitore)
                             .arg(stanza)
                             .arg(obj));
            // A missing container is reported by the loop that placed it, so only an existing
            // non-container is reported here.
            const std::optional<DatiOggetto> c = oggetto(contenitore);
            if (c && c->tipo != TipoContenitore)
                aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("contenuto-in-non-contenitore"),
                         QStringLiteral("L'oggetto %1 caricato nella stanza %2 contiene l'oggetto %3, ma non e' un "
                                        "contenitore: farne un contenitore o togliere il contenuto.")
                             .arg(contenitore)
                             .arg(stanza)
                             .arg(obj));
        }
        // Door states of rooms, by the zone that resets them.
        q = seleziona(QStringLiteral("SELECT DISTINCT ZoneNumber FROM Zona_Door WHERE %1 UNION SELECT DISTINCT "
                                     "ZoneNumber FROM Zona_Mob WHERE %1 UNION SELECT DISTINCT ZoneNumber FROM Zona_Obj "
                                     "WHERE %1")
                          .arg(filtro(u"ZoneNumber")));
        // The %1 filter appears three times, all bound to ?1, and UNION keeps each zone number
        // once.
        while (q.next())
            if (!zone_.contains(q.intero(0)))
                aggiungi(q.intero(0), TipoRilievo::Zona, q.intero(0), QStringLiteral("zona-inesistente"),
                         QStringLiteral("Ci sono caricamenti o porte della zona %1, che non esiste: creare la zona o "
                                        "eliminarli.")
                             .arg(q.intero(0)));
    }

    template <typename N>
    void caricamentoInZona(qint64 zona, qint64 stanza, const N& nome)
    {
        // nome is called only when the room is missing.
        if (!zonaStanza(stanza))
            aggiungi(zona, TipoRilievo::Caricamento, stanza, QStringLiteral("caricamento-stanza-inesistente"),
                     QStringLiteral("%1 avviene nella stanza %2, che non esiste: eliminarlo o spostarlo in una stanza "
                                    "esistente.")
                         .arg(nome())
                         .arg(stanza));
    }

    // Rows whose parent is gone. The children of a deleted load carry no
    // zone and no room: only the check of every zone lists them.
    void orfane()
    {
        // Rows that belong to a room or an object by its vnum: their zone is
        // the one whose range holds it.
        struct PerVnum {
            // For each table: the table, its key column, its element table, the message (%1 the
            // vnum, %2 the direction), the repair's text, the kind of finding, whether the element
            // is a room, and the list gathered when the whole world is checked.
            QString tabella, chiave, elemento, cosa, riparazione;
            TipoRilievo tipo;
            bool stanza;
            std::vector<Orfana>* lette;
        };
        const PerVnum perVnum[] = {
            {QStringLiteral("RoomExit"), QStringLiteral("rowid"), QStringLiteral("Room"),
             QStringLiteral("Un'uscita %2 della stanza %1, che non esiste piu'"), QStringLiteral("Eliminare l'uscita"),
             TipoRilievo::Uscita, true, &usciteOrfane_},
            {QStringLiteral("RoomDescr"), QStringLiteral("ID"), QStringLiteral("Room"),
             QStringLiteral("Un'extradescrizione della stanza %1, che non esiste piu'"),
             QStringLiteral("Eliminare l'extradescrizione"), TipoRilievo::Extradescrizione, true, &extraStanzeOrfane_},
            {QStringLiteral("ObjDescr"), QStringLiteral("ID"), QStringLiteral("Obj"),
             QStringLiteral("Un'extradescrizione dell'oggetto %1, che non esiste piu'"),
             QStringLiteral("Eliminare l'extradescrizione"), TipoRilievo::Extradescrizione, false,
             &extraOggettiOrfane_},
        };
        for (const PerVnum& t : perVnum) {
            // A checked zone that does not exist has no range to search.
            const auto z = zona_ ? zone_.constFind(*zona_) : zone_.cend();
            if (zona_ && z == zone_.cend())
                continue;
            std::vector<Orfana> righe;
            if (zona_) {
                // Only exits have a direction, so the other tables give 0.
                const QString dir = t.tabella == u"RoomExit" ? QStringLiteral("x.Dir") : QStringLiteral("0");
                // These are rows whose vnum lies in the zone's range but has no element row,
                // whatever zone that element would have had.
                Query q = db_.esegui(QStringLiteral("SELECT x.%2, x.Vnum, %4 FROM %1 x WHERE x.Vnum BETWEEN ?1 AND ?2 "
                                                    "AND NOT EXISTS (SELECT 1 FROM %3 WHERE Vnum = x.Vnum) ORDER BY "
                                                    "x.Vnum, x.%2")
                                         .arg(t.tabella, t.chiave, t.elemento, dir),
                                     {z->primo, z->ultimo});
                while (q.next())
                    righe.push_back({q.intero(0), q.intero(1), int(q.intero(2))});
            } else {
                // Read in the order of their element: put back in the order
                // of their rows.
                righe = std::move(*t.lette);
                // The list is sorted by vnum and then by rowid or ID, the same order the query for
                // one zone gives.
                std::stable_sort(righe.begin(), righe.end(), [](const Orfana& a, const Orfana& b) {
                    return std::pair(a.vnum, a.id) < std::pair(b.vnum, b.id);
                });
            }
            for (const Orfana& o : righe) {
                const qint64 vnum = o.vnum;
                // The zone is the one whose range holds the vnum. Only rooms' rows pass the vnum,
                // which is what opens the room.
                Rilievo& r =
                    aggiungi(zonaDelVnum(vnum), t.tipo, t.stanza ? std::optional<qint64>(vnum) : std::nullopt,
                             QStringLiteral("riga-orfana"),
                             (t.stanza && t.tipo == TipoRilievo::Uscita ? t.cosa.arg(vnum).arg(NomeDirezione(o.dir))
                                                                        : t.cosa.arg(vnum)) +
                                 QStringLiteral(": eliminarla."));
                // An object's extra description opens its zone, since the object is gone. Its vnum
                // is set after aggiungi so the finding still shows it.
                if (!t.stanza) {
                    r.vnum = vnum;
                    r.apri = TipoRilievo::Zona;
                    r.vnumDaAprire = r.zona.value_or(0);
                }
                r.riparazione = eliminaRiga(t.tabella, o.id, t.riparazione);
            }
        }

        // Door states of exits that are gone.
        Query q =
            seleziona(QStringLiteral("SELECT d.ID, d.ZoneNumber, d.RoomVnum, d.\"Exit\" FROM Zona_Door d WHERE %1 "
                                     "AND NOT EXISTS (SELECT 1 FROM RoomExit WHERE Vnum = d.RoomVnum AND Dir = "
                                     "d.\"Exit\") ORDER BY d.RoomVnum, d.ID")
                          .arg(filtro(u"d.ZoneNumber")));
        // These are Zona_Door rows whose room and direction have no RoomExit row.
        while (q.next()) {
            Rilievo& r = aggiungi(q.intero(1), TipoRilievo::Uscita, q.intero(2), QStringLiteral("riga-orfana"),
                                  QStringLiteral("Lo stato al reset della porta %1 della stanza %2 e' rimasto, ma "
                                                 "l'uscita non c'e' piu': eliminarlo.")
                                      .arg(NomeDirezione(int(q.intero(3))))
                                      .arg(q.intero(2)));
            r.riparazione =
                eliminaRiga(QStringLiteral("Zona_Door"), q.intero(0), QStringLiteral("Eliminare lo stato della porta"));
        }

        if (zona_)
            return;
        struct PerGenitore {
            QString sql, cosa;
            QString tabella;
        };
        const PerGenitore perGenitore[] = {
            {QStringLiteral(
                 "SELECT ID, ObjVnum FROM Zona_Mob_Cmd c WHERE NOT EXISTS (SELECT 1 FROM Zona_Mob WHERE ID = "
                 "c.IDmob) ORDER BY ID"),
             QStringLiteral("L'oggetto %1 indossato o portato da un mob il cui caricamento non c'e' piu'"),
             QStringLiteral("Zona_Mob_Cmd")},
            {QStringLiteral("SELECT ID, \"Operator\" FROM Zona_Mob_Chr c WHERE NOT EXISTS (SELECT 1 FROM Zona_Mob "
                            "WHERE ID = c.IDmob) ORDER BY ID"),
             QStringLiteral("Un odio o una paura (valore %1) di un mob il cui caricamento non c'e' piu'"),
             QStringLiteral("Zona_Mob_Chr")},
            {QStringLiteral("SELECT ID, ObjVnum FROM Zona_Obj_Cmd p WHERE (p.\"From\" = 'r' AND NOT EXISTS (SELECT 1 "
                            "FROM Zona_Obj WHERE ID = p.IDobj)) OR (p.\"From\" = 'm' AND NOT EXISTS (SELECT 1 FROM "
                            "Zona_Mob_Cmd WHERE ID = p.IDobj)) ORDER BY ID"),
             QStringLiteral("L'oggetto %1 contenuto in un contenitore il cui caricamento non c'e' piu'"),
             QStringLiteral("Zona_Obj_Cmd")},
        };
        // These findings carry no zone and no vnum, so they open zone 0.
        for (const PerGenitore& t : perGenitore) {
            Query g = db_.esegui(t.sql);
            while (g.next()) {
                Rilievo& r =
                    aggiungi(std::nullopt, TipoRilievo::Caricamento, std::nullopt, QStringLiteral("riga-orfana"),
                             t.cosa.arg(g.intero(1)) + QStringLiteral(": eliminare la riga."));
                r.riparazione = eliminaRiga(t.tabella, g.intero(0), QStringLiteral("Eliminare la riga"));
            }
        }
    }

    // A way from room da in zone zonaDa to room a in zone zonaA. Equal zones make it a way to
    // search, different ones a starting point.
    struct Arco {
        qint64 da, zonaDa, a, zonaA;
    };

    Database& db_;
    std::optional<qint64> zona_;
    bool regole_ = false;
    FileMondo file_;
    QHash<qint64, DatiZona> zone_;
    Query stanza_, mob_, oggetto_, uscita_, porta_;
    // Holds each room vnum's zone as its first row has it. An empty optional records a room found
    // missing.
    QHash<qint64, std::optional<qint64>> stanze_;
    QHash<qint64, bool> mobi_;
    QHash<qint64, std::optional<DatiOggetto>> oggettiCache_;
    bool tutto_ = false;
    // Filled only by leggiTutto(); when one zone is checked, door states are asked of the database
    // instead.
    QHash<QPair<qint64, int>, int> porte_;
    // The first stored exit of each direction of the rooms in scope, and
    // the rooms of the checked zone.
    struct UscitaPrima {
        std::pair<qint64, int> chiave;  // vnum, direction
        DatiUscita uscita;
    };
    // Sorted by key once uscite() has read every exit.
    std::vector<UscitaPrima> uscitePrime_;
    QSet<qint64> stanzeAmbito_;
    // Rooms of each checked zone in vnum order, and the ways between rooms.
    QHash<qint64, QList<qint64>> stanzeZona_;
    QList<Arco> archi_;
    QList<Rilievo> rilievi_;
    // The last code and its gravity, reused by aggiungi() while the same code repeats.
    QString ultimoCodice_;
    const QString chiusura_ = CodiceColore(ColorePredefinito);
    // Built from chiusura_, which is declared first and is therefore initialised first; this order
    // must be kept.
    const QString aggiungiChiusura_ = QStringLiteral("Aggiungere %1 alla fine del testo").arg(chiusura_);
    Gravita ultimaGravita_ = Gravita::Nota;
    // The check of every zone reads every exit and extra description,
    // orphans included: orfane() takes those from here instead of reading
    // the tables again. Each: rowid or ID, vnum, direction.
    struct Orfana {
        qint64 id, vnum;
        int dir;
    };
    std::vector<Orfana> usciteOrfane_, extraStanzeOrfane_, extraOggettiOrfane_;
};

// Maps the element kinds the export names; anything else is taken as a zone.
TipoRilievo TipoDaElemento(const QString& tipo)
{
    if (tipo == u"Stanza")
        return TipoRilievo::Stanza;
    if (tipo == u"Mob")
        return TipoRilievo::Mob;
    if (tipo == u"Oggetto")
        return TipoRilievo::Oggetto;
    if (tipo == u"Negozio")
        return TipoRilievo::Negozio;
    return TipoRilievo::Zona;
}

}  // namespace

// Nota, and any value outside the three, falls through to "nota".
QString NomeGravita(Gravita g)
{
    switch (g) {
        case Gravita::Errore:
            return QStringLiteral("errore");
        case Gravita::Avviso:
            return QStringLiteral("avviso");
        case Gravita::Nota:
            break;
    }
    return QStringLiteral("nota");
}

QString NomeTipoRilievo(TipoRilievo t)
{
    switch (t) {
        case TipoRilievo::Zona:
            return QStringLiteral("zona");
        case TipoRilievo::Stanza:
            return QStringLiteral("stanza");
        case TipoRilievo::Uscita:
            return QStringLiteral("uscita");
        case TipoRilievo::Extradescrizione:
            return QStringLiteral("extradescrizione");
        case TipoRilievo::Mob:
            return QStringLiteral("mob");
        case TipoRilievo::Oggetto:
            return QStringLiteral("oggetto");
        case TipoRilievo::Negozio:
            return QStringLiteral("negozio");
        case TipoRilievo::Caricamento:
            break;
    }
    return QStringLiteral("caricamento");
}

const QList<CodiceControllo>& CodiciControllo()
{
    return Codici();
}

Gravita GravitaDelCodice(const QString& codice)
{
    // Asked for every finding: a whole world gives tens of thousands.
    static const QHash<QString, Gravita> gravita = [] {
        QHash<QString, Gravita> g;
        for (const CodiceControllo& c : Codici())
            g.insert(c.codice, c.gravita);
        return g;
    }();
    // An unknown code counts as a note.
    return gravita.value(codice, Gravita::Nota);
}

QList<Rilievo> RilieviEsportazione(Database& db, const QList<TestoNonValido>& problemi)
{
    QList<Rilievo> r;
    // One prepared lookup per kind, indexed 0 for rooms, 1 for mobs, 2 for objects and 3 for
    // shops.
    Query zona[] = {
        db.prepara(QStringLiteral("SELECT Zona FROM Room WHERE Vnum = ? ORDER BY rowid LIMIT 1")),
        db.prepara(QStringLiteral("SELECT Zona FROM Mob WHERE Vnum = ? ORDER BY rowid LIMIT 1")),
        db.prepara(QStringLiteral("SELECT Zone FROM Obj WHERE Vnum = ? ORDER BY rowid LIMIT 1")),
        db.prepara(QStringLiteral("SELECT Zona FROM Shop WHERE Vnum = ? ORDER BY rowid LIMIT 1")),
    };
    for (const TestoNonValido& p : problemi) {
        // The export refuses a missing keeper too; the check names it with a
        // code of its own.
        if (p.natura == NaturaProblema::Riferimento)
            continue;
        Rilievo f;
        f.tipo = TipoDaElemento(p.elemento.tipo);
        f.vnum = p.elemento.vnum;
        f.codice = p.natura == NaturaProblema::Valore ? QStringLiteral("valore-fuori-intervallo")
                                                      : QStringLiteral("testo-non-esportabile");
        f.gravita = Gravita::Errore;
        // For a zone element, the vnum is the zone number itself.
        if (f.tipo == TipoRilievo::Zona) {
            f.zona = p.elemento.vnum;
        } else {
            // Every kind other than room, mob and object uses the shop lookup.
            Query& q = zona[f.tipo == TipoRilievo::Stanza    ? 0
                            : f.tipo == TipoRilievo::Mob     ? 1
                            : f.tipo == TipoRilievo::Oggetto ? 2
                                                             : 3];
            q.esegui({p.elemento.vnum});
            // When no row holds the vnum, the finding is left without a zone.
            if (q.next())
                f.zona = q.intero(0);
            q.finisci();
        }
        f.apri = f.tipo;
        f.vnumDaAprire = p.elemento.vnum;
        f.messaggio = p.descrizione() + (f.codice == u"valore-fuori-intervallo"
                                             ? QStringLiteral(": correggere il valore.")
                                             : QStringLiteral(": correggere il testo, l'esportazione lo rifiuta."));
        // A finding equal to one already listed is not added again, so a refusal that is read
        // twice shows once.
        if (!r.contains(f))
            r.append(f);
    }
    return r;
}

void OrdinaRilievi(QList<Rilievo>& rilievi)
{
    // The keys are sorted, not the findings: a whole world gives tens of
    // thousands, each several strings long. Gravity and the missing zone,
    // then kind and the missing vnum, are packed in a byte each.
    struct Chiave {
        qint64 zona, vnum;
        quint32 indice;
        quint8 prima, dopo;
    };
    std::vector<Chiave> chiavi;
    chiavi.reserve(size_t(rilievi.size()));
    for (qsizetype i = 0; i < rilievi.size(); ++i) {
        const Rilievo& r = rilievi.at(i);
        // For example, a finding whose gravity value is 1 has prima 2 with a zone and 3 without,
        // so within one gravity the findings with a zone come first; dopo does the same for kind
        // and vnum.
        chiavi.push_back({r.zona.value_or(0), r.vnum.value_or(0), quint32(i),
                          quint8(int(r.gravita) << 1 | int(!r.zona.has_value())),
                          quint8(int(r.tipo) << 1 | int(!r.vnum.has_value()))});
    }
    // indice is the last key, so findings with equal keys keep their order.
    std::sort(chiavi.begin(), chiavi.end(), [](const Chiave& a, const Chiave& b) {
        return std::tie(a.prima, a.zona, a.dopo, a.vnum, a.indice) <
               std::tie(b.prima, b.zona, b.dopo, b.vnum, b.indice);
    });
    QList<Rilievo> ordinati;
    ordinati.reserve(rilievi.size());
    // Each finding is moved, leaving the old entries empty until rilievi is replaced just below.
    for (const Chiave& c : chiavi)
        ordinati.append(std::move(rilievi[c.indice]));
    rilievi = std::move(ordinati);
}

QList<Rilievo> ControllaZone(Database& db, std::optional<qint64> zona, bool regoleEsportazione,
                             const Ortografia* ortografia)
{
    Controllo controllo(db, zona, regoleEsportazione);
    QList<Rilievo> rilievi = controllo.esegui();
    if (regoleEsportazione) {
        // The check has judged the records it read by the export's own
        // rules (worldfiles/export/record.h). The zone headers and the reset
        // rows, short rows of numbers, are judged by the zone file's writer
        // itself, which builds no bytes here.
        QList<TestoNonValido> problemi = controllo.problemi();
        // A copy is taken, so the zone file writer's problems can be added to it.
        FileMondo file = FileMondo::SoloProblemi();
        // A SoloProblemi file collects the writer's problems for the same scope, zone headers and
        // reset rows included.
        ScriviFileZone(db, zona ? AmbitoEsportazione::Zona(*zona) : AmbitoEsportazione::Tutte(), file);
        problemi += file.problemi();
        rilievi += RilieviEsportazione(db, problemi);
    }
    // Spelling findings are added only when a dictionary is given.
    if (ortografia)
        rilievi += RilieviOrtografia(db, zona, *ortografia);
    // Sorting comes last, after every source of findings has been added.
    OrdinaRilievi(rilievi);
    return rilievi;
}

QList<Rilievo> ControllaZone(const QString& percorsoDb, std::optional<qint64> zona)
{
    // Opens the database at the path and uses the defaults of the two-argument call.
    Database db(percorsoDb);
    return ControllaZone(db, zona);
}

ConteggioRilievi ContaRilievi(const QList<Rilievo>& rilievi)
{
    ConteggioRilievi c;
    for (const Rilievo& r : rilievi) {
        switch (r.gravita) {
            case Gravita::Errore:
                ++c.errori;
                break;
            case Gravita::Avviso:
                ++c.avvisi;
                break;
            case Gravita::Nota:
                ++c.note;
                break;
        }
    }
    return c;
}

QString RiepilogoRilievi(const QList<Rilievo>& rilievi)
{
    const ConteggioRilievi c = ContaRilievi(rilievi);
    // Gives the "nessuno" text for zero, the singular for one and the plural otherwise. For
    // example, counts of 0, 1 and 3 give "nessun errore, 1 avviso, 3 note".
    const auto parte = [](int n, const char* uno, const char* molti, const char* nessuno) {
        if (n == 0)
            return QString::fromLatin1(nessuno);
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? uno : molti));
    };
    return parte(c.errori, "errore", "errori", "nessun errore") + QStringLiteral(", ") +
           parte(c.avvisi, "avviso", "avvisi", "nessun avviso") + QStringLiteral(", ") +
           parte(c.note, "nota", "note", "nessuna nota");
}

QString RigaRilievo(const Rilievo& r)
{
    // For example, an error uscita-verso-nulla on an exit of room 3001 in zone 30 reads "errore
    // uscita-verso-nulla zona 30 uscita 3001: " followed by the message. The zone or vnum part is
    // left out when it is absent.
    QString dove;
    if (r.zona)
        dove = QStringLiteral("zona %1 ").arg(*r.zona);
    dove += NomeTipoRilievo(r.tipo);
    if (r.vnum)
        dove += u' ' + QString::number(*r.vnum);
    return QStringLiteral("%1 %2 %3: %4").arg(NomeGravita(r.gravita), r.codice, dove, r.messaggio);
}

QString ElencoRilievi(const QList<Rilievo>& rilievi, Gravita gravita, int massimo)
{
    QStringList righe;
    for (const Rilievo& r : rilievi)
        if (r.gravita == gravita)
            righe << RigaRilievo(r);
    // A negative massimo means no limit. For example, 5 matching findings with massimo 3 give
    // three lines followed by "... e altri 2.".
    if (massimo < 0 || righe.size() <= massimo)
        return righe.join(u'\n');
    return righe.mid(0, massimo).join(u'\n') + QStringLiteral("\n... e altri %1.").arg(righe.size() - massimo);
}

}  // namespace nolk
