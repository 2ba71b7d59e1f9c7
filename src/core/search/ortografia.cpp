/*
 * Checks the Italian spelling of builders' texts and turns unknown words into findings. Ortografia
 * loads Hunspell from the first folder holding both it_IT files and reads the personal list into a
 * set of folded words; corretta tries that set, then Hunspell, then the accented forms of a word
 * ending in an apostrophe. ParoleSconosciute splits a text into units, merging words joined by
 * apostrophes, and skips units with digits or made only of zone keywords. RilieviOrtografia runs
 * one query per element type, builds each zone's keyword set once, and gathers the unknown words
 * of each element into one finding.
 */
#include "search/ortografia.h"

#include "check/controllo.h"
#include "search/parole.h"

#include <hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <map>

namespace nolk {

namespace {

const QString NomeDizionarioPersonale = QStringLiteral("dizionario_personale.txt");

bool Apostrofo(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// "citta'" -> "città", "perche'" -> "perchè" and "perché": how texts typed
// without accented keys write an accent.
QStringList ConAccento(const QString& parola)
{
    // Only a word of at least two characters ending in an apostrophe yields variants; anything
    // else gives an empty list, so corretta skips the accent step.
    if (parola.size() < 2 || !Apostrofo(parola.back()))
        return {};
    // The vowel and the apostrophe are dropped: "citta'" gives base "citt" and vowel 'a', hence
    // "città" then "cittá".
    const QString base = parola.chopped(2);
    const QChar vocale = parola.at(parola.size() - 2);
    // Only the five vowels, in both cases, are mapped, grave form first; any other letter before
    // the apostrophe gives no variants.
    static const std::map<char16_t, QString> accenti{{u'a', QStringLiteral("àá")}, {u'e', QStringLiteral("èé")},
                                                     {u'i', QStringLiteral("ìí")}, {u'o', QStringLiteral("òó")},
                                                     {u'u', QStringLiteral("ùú")}, {u'A', QStringLiteral("ÀÁ")},
                                                     {u'E', QStringLiteral("ÈÉ")}, {u'I', QStringLiteral("ÌÍ")},
                                                     {u'O', QStringLiteral("ÒÓ")}, {u'U', QStringLiteral("ÙÚ")}};
    const auto it = accenti.find(vocale.unicode());
    if (it == accenti.end())
        return {};
    QStringList r;
    for (const QChar a : it->second)
        r << base + a;
    return r;
}

// The words of a text as the spelling check takes them: words joined by an
// apostrophe are one ("dell'acqua"), an apostrophe right after a word and
// before no letter belongs to it ("citta'").
struct Unita {
    qsizetype inizio = 0;
    qsizetype fine = 0;
    QString testo;        // without colour codes
    QStringList piegate;  // its words, folded
    bool numero = false;  // holds a digit
};

QString SenzaCodici(QStringView testo)
{
    QString r;
    for (qsizetype i = 0; i < testo.size();) {
        if (const qsizetype n = LunghezzaCodiceColore(testo, i)) {
            i += n;
            continue;
        }
        r += testo.at(i++);
    }
    return r;
}

QList<Unita> UnitaDi(QStringView testo)
{
    QList<Unita> r;
    const QList<Parola> parole = ParoleTesto(testo);
    for (qsizetype i = 0; i < parole.size(); ++i) {
        Unita u;
        u.inizio = parole.at(i).inizio;
        u.fine = parole.at(i).fine;
        u.piegate << parole.at(i).piegata;
        // The next word is merged only when exactly one character, an apostrophe, separates them:
        // in "dell'acqua", "dell" ends at 4, position 4 holds the apostrophe, and "acqua" starts
        // at 5, so the unit is [0, 10) with folded words "dell" and "acqua".
        while (i + 1 < parole.size() && parole.at(i + 1).inizio == u.fine + 1 && Apostrofo(testo.at(u.fine))) {
            ++i;
            u.fine = parole.at(i).fine;
            u.piegate << parole.at(i).piegata;
        }
        // A trailing apostrophe followed by the end or by a non-letter joins the unit, so "citta'
        // e" keeps "citta'" whole for ConAccento.
        if (u.fine < testo.size() && Apostrofo(testo.at(u.fine)) &&
            (u.fine + 1 >= testo.size() || !testo.at(u.fine + 1).isLetter()))
            ++u.fine;
        // The unit is checked as the player reads it: colour codes inside the span are removed,
        // while the apostrophes stay.
        u.testo = SenzaCodici(testo.mid(u.inizio, u.fine - u.inizio));
        // Any digit marks the whole unit, so ParoleSconosciute skips it entirely.
        for (const QChar c : u.testo)
            u.numero = u.numero || c.isDigit();
        r << u;
    }
    return r;
}

QStringList CartelleDizionari()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/local/share/hunspell")};
}

}  // namespace

QString PercorsoDizionarioPersonale(const QString& percorsoDb)
{
    // The list sits in the same folder as the database file, whatever its name.
    return QFileInfo(percorsoDb).absoluteDir().filePath(NomeDizionarioPersonale);
}

Ortografia::Ortografia(const QString& dizionarioPersonale, const QStringList& cartelle)
    : personale_(dizionarioPersonale)
{
    // Folders are tried in order and the first holding both files wins; when none does, hunspell_
    // stays null, disponibile is false and corretta accepts everything.
    for (const QString& c : cartelle.isEmpty() ? CartelleDizionari() : cartelle) {
        const QDir dir(c);
        if (dir.exists(QStringLiteral("it_IT.aff")) && dir.exists(QStringLiteral("it_IT.dic"))) {
            hunspell_ =
                std::make_unique<Hunspell>(QFile::encodeName(dir.filePath(QStringLiteral("it_IT.aff"))).constData(),
                                           QFile::encodeName(dir.filePath(QStringLiteral("it_IT.dic"))).constData());
            break;
        }
    }
    // An empty path means no personal list; aggiungi then keeps words only in memory.
    if (personale_.isEmpty())
        return;
    QFile f(personale_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // One word per line, trimmed, with blank lines skipped; words are stored folded, so a line
    // "Città" also accepts "citta" and "CITTA".
    for (const QByteArray& riga : f.readAll().split('\n')) {
        const QString parola = QString::fromUtf8(riga).trimmed();
        if (!parola.isEmpty())
            accettate_.insert(Piega(parola));
    }
}

Ortografia::~Ortografia() = default;

// Dereferences hunspell_ unchecked, so it must only be reached after the null test made in
// corretta.
bool Ortografia::controlla(const QString& parola) const
{
    return hunspell_->spell(parola.toStdString());
}

bool Ortografia::corretta(const QString& parola) const
{
    // Ignored and personal words are matched folded, before Hunspell is asked.
    if (!hunspell_ || accettate_.contains(Piega(parola)))
        return true;
    if (controlla(parola))
        return true;
    // Both accent variants are tried, so "perche'" passes on either "perchè" or "perché".
    for (const QString& accentata : ConAccento(parola))
        if (controlla(accentata))
            return true;
    return false;
}

QStringList Ortografia::suggerimenti(const QString& parola) const
{
    QStringList r;
    if (!hunspell_)
        return r;
    for (const std::string& s : hunspell_->suggest(parola.toStdString()))
        r << QString::fromStdString(s);
    return r;
}

// Kept in memory only: it is not written to the personal file and is gone with this object.
void Ortografia::ignora(const QString& parola)
{
    accettate_.insert(Piega(parola));
}

std::optional<QString> Ortografia::aggiungi(const QString& parola)
{
    const QString p = parola.trimmed();
    // A word that is only blanks is refused silently: no error and nothing stored.
    if (p.isEmpty())
        return std::nullopt;
    if (!personale_.isEmpty()) {
        QByteArray dati;
        QFile esistente(personale_);
        // A missing or unreadable file counts as empty, so the first addition creates it.
        if (esistente.open(QIODevice::ReadOnly))
            dati = esistente.readAll();
        esistente.close();
        // Keeps words on separate lines: a file ending "casa" without a newline becomes
        // "casa\nparola\n".
        if (!dati.isEmpty() && !dati.endsWith('\n'))
            dati += '\n';
        dati += p.toUtf8() + '\n';
        // Written whole beside the list and renamed over it: the other
        // edition may read it at any moment.
        QSaveFile f(personale_);
        // On any failure the message is returned and the word is not accepted in memory either, so
        // the in-memory set never holds a word the file lacks.
        if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit())
            return QStringLiteral("Impossibile scrivere il dizionario personale %1: %2")
                .arg(QDir::toNativeSeparators(personale_), f.errorString());
    }
    accettate_.insert(Piega(p));
    return std::nullopt;
}

QList<ParolaSconosciuta> ParoleSconosciute(const Ortografia& ortografia, QStringView testo,
                                           const QSet<QString>& paroleZona)
{
    QList<ParolaSconosciuta> r;
    if (!ortografia.disponibile())
        return r;
    for (const Unita& u : UnitaDi(testo)) {
        if (u.numero)
            continue;
        bool nomeDellaZona = true;
        // An elision counts as a zone name only when each of its words is a keyword:
        // "dell'Arvandor" is skipped only if both "dell" and "arvandor" are keywords.
        for (const QString& p : u.piegate)
            nomeDellaZona = nomeDellaZona && paroleZona.contains(p);
        if (nomeDellaZona && !paroleZona.isEmpty())
            continue;
        // The unit text goes whole to corretta, its trailing apostrophe included, and its bounds
        // come from the original text, colour codes counted.
        if (!ortografia.corretta(u.testo))
            r.append({u.inizio, u.fine, u.testo});
    }
    return r;
}

QSet<QString> ParoleChiaveZona(Database& db, qint64 zona)
{
    QSet<QString> r;
    static const char* const sql[] = {
        "SELECT Keywords FROM Mob WHERE Zona = ?",
        "SELECT Keywords FROM Obj WHERE Zone = ?",
        "SELECT d.Keywords FROM RoomDescr d JOIN Room s ON s.Vnum = d.Vnum WHERE s.Zona = ?",
        "SELECT d.Keywords FROM ObjDescr d JOIN Obj o ON o.Vnum = d.Vnum WHERE o.Zone = ?",
        "SELECT e.Keywords FROM RoomExit e JOIN Room s ON s.Vnum = e.Vnum WHERE s.Zona = ?",
    };
    for (const char* s : sql) {
        // Each query binds the zone once; each keyword text is split into folded words, so a
        // multi-word name adds each of its words.
        Query q = db.esegui(std::string_view(s), {zona});
        while (q.next())
            for (const QString& p : ParoleCercate(q.testo(0)))
                r.insert(p);
    }
    return r;
}

QList<Rilievo> RilieviOrtografia(Database& db, std::optional<qint64> zona, const Ortografia& ortografia)
{
    QList<Rilievo> rilievi;
    if (!ortografia.disponibile())
        return rilievi;
    // Each zone's keyword set is computed at most once, even across the three element types, and
    // std::map keeps the returned references valid as new zones are added.
    std::map<qint64, QSet<QString>> paroleZone;
    const auto paroleDi = [&](qint64 z) -> const QSet<QString>& {
        auto it = paroleZone.find(z);
        if (it == paroleZone.end())
            it = paroleZone.emplace(z, ParoleChiaveZona(db, z)).first;
        return it->second;
    };
    struct Elemento {
        TipoRilievo tipo;
        const char* sql;  // vnum, zone, then the texts, one row per text
        const char* nome;
    };
    // Each element's texts in one list: title and descriptions, then those
    // of its extra descriptions and exits.
    static const Elemento elementi[] = {
        {TipoRilievo::Stanza,
         "SELECT Vnum, Zona, Titolo FROM Room WHERE ?1 IS NULL OR Zona = ?1 "
         "UNION ALL SELECT Vnum, Zona, Descr FROM Room WHERE ?1 IS NULL OR Zona = ?1 "
         "UNION ALL SELECT d.Vnum, s.Zona, d.Testo FROM RoomDescr d JOIN Room s ON s.Vnum = d.Vnum "
         "WHERE ?1 IS NULL OR s.Zona = ?1 "
         "UNION ALL SELECT e.Vnum, s.Zona, e.Descr FROM RoomExit e JOIN Room s ON s.Vnum = e.Vnum "
         "WHERE ?1 IS NULL OR s.Zona = ?1 ORDER BY 1",
         "La stanza %1"},
        {TipoRilievo::Mob,
         "SELECT Vnum, Zona, Short FROM Mob WHERE ?1 IS NULL OR Zona = ?1 "
         "UNION ALL SELECT Vnum, Zona, Long FROM Mob WHERE ?1 IS NULL OR Zona = ?1 "
         "UNION ALL SELECT Vnum, Zona, Descr FROM Mob WHERE ?1 IS NULL OR Zona = ?1 ORDER BY 1",
         "Il mob %1"},
        {TipoRilievo::Oggetto,
         "SELECT Vnum, Zone, Short FROM Obj WHERE ?1 IS NULL OR Zone = ?1 "
         "UNION ALL SELECT Vnum, Zone, Long FROM Obj WHERE ?1 IS NULL OR Zone = ?1 "
         "UNION ALL SELECT Vnum, Zone, Action FROM Obj WHERE ?1 IS NULL OR Zone = ?1 "
         "UNION ALL SELECT d.Vnum, o.Zone, d.Testo FROM ObjDescr d JOIN Obj o ON o.Vnum = d.Vnum "
         "WHERE ?1 IS NULL OR o.Zone = ?1 ORDER BY 1",
         "L'oggetto %1"},
    };
    for (const Elemento& e : elementi) {
        Query q = db.prepara(std::string_view(e.sql));
        if (zona)
            q.esegui({*zona});
        else
            q.esegui({nullptr});
        // Keyed by (zone, vnum), so findings come out ordered by zone and then vnum; an entry is
        // created for every element read, even one with no unknown words.
        std::map<std::pair<qint64, qint64>, QStringList> sconosciute;
        while (q.next()) {
            const qint64 vnum = q.intero(0), z = q.intero(1);
            QStringList& elenco = sconosciute[{z, vnum}];
            // Repeats of a word across the element's texts are listed once, in the order first
            // met.
            for (const ParolaSconosciuta& p : ParoleSconosciute(ortografia, q.testo(2), paroleDi(z)))
                if (!elenco.contains(p.parola))
                    elenco << p.parola;
        }
        for (const auto& [chiave, parole] : sconosciute) {
            // Elements whose texts were all known produce no finding.
            if (parole.isEmpty())
                continue;
            Rilievo r;
            r.zona = chiave.first;
            r.tipo = e.tipo;
            r.vnum = chiave.second;
            r.gravita = Gravita::Nota;
            r.codice = QStringLiteral("ortografia");
            r.messaggio = QStringLiteral("%1 ha parole che il dizionario non conosce: %2.")
                              .arg(QString::fromLatin1(e.nome).arg(chiave.second), parole.join(QStringLiteral(", ")));
            r.apri = e.tipo;
            r.vnumDaAprire = chiave.second;
            rilievi << r;
        }
    }
    return rilievi;
}

}  // namespace nolk
