/*
 * Runs a text walk through the rooms of a world database, answering typed commands with the lines
 * the game would print. Esegui splits a command and sends it to muovi, guarda, porta, prendi or
 * inventario; entering a room goes through entra, which shows it with mostra and then follows
 * teleports and currents with seguito. The walker keeps the current room, the door states it
 * changed, the objects it picked up per room and its inventory, and caches each zone's reset
 * presences on first use. Lines that point at a problem carry a code, a kind and a vnum, and every
 * command's output is added to the history that Trascrizione prints.
 */
#include "walk/percorso.h"

#include "mobs/mob.h"
#include "objects/oggetti.h"
#include "rooms/stanze.h"
#include "rooms/uscite.h"
#include "simulation/simulazione.h"
#include "store/database.h"
#include "vocab/colori.h"
#include "vocab/liste.h"

#include <QRegularExpression>
#include <utility>

namespace nolk {

namespace {

// What the game calls the directions, in the exits line and in messages.
const std::array<QString, NumeroDirezioni> nomiDirezioni{QStringLiteral("nord"), QStringLiteral("est"),
                                                         QStringLiteral("sud"),  QStringLiteral("ovest"),
                                                         QStringLiteral("alto"), QStringLiteral("basso")};
// Used in messages about currents and broken exits, in the same direction order as nomiDirezioni.
const std::array<QString, NumeroDirezioni> versoDirezioni{
    QStringLiteral("verso nord"),  QStringLiteral("verso est"),    QStringLiteral("verso sud"),
    QStringLiteral("verso ovest"), QStringLiteral("verso l'alto"), QStringLiteral("verso il basso")};

// Teleports and currents that lead on and on stop after this many rooms.
constexpr int ProfonditaMassima = 10;

// Local names for the three door states that the door commands set and compare; statoPorta also
// passes on any state the reset gives.
constexpr int Aperta = PortaAperta;
constexpr int Chiusa = PortaResetChiusa;
constexpr int AChiave = PortaResetChiave;

// Strips every trailing tilde, not just one: "sala~~" becomes "sala".
QString senzaTilde(QString s)
{
    // Texts that the world files end with "~" may carry it stored.
    while (s.endsWith(u'~'))
        s.chop(1);
    return s;
}

// The lines of a stored text, without the line breaks it ends with.
QStringList righe(const QString& testo)
{
    QString t = senzaTilde(testo);
    // CRLF is turned into LF before lone CR, so that "a\r\nb\rc" gives three lines rather than an
    // empty one in the middle.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Dropping the trailing breaks keeps split() from adding an empty last line; empty lines
    // inside the text are kept.
    while (t.endsWith(u'\n'))
        t.chop(1);
    // Callers read an empty list as the text having nothing to print.
    if (t.isEmpty())
        return {};
    return t.split(u'\n');
}

QString piegata(const QString& s)
{
    // Keywords are matched as the game matches names: whole words, case
    // and accents ignored ("citta" is "città").
    QString n = s.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(n.size());
    for (const QChar c : n)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c.toLower());
    return r;
}

bool nomina(const QString& parole, const QString& parola)
{
    // An empty word never matches, even against an empty keyword list.
    if (parola.isEmpty())
        return false;
    const QString cercata = piegata(parola);
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    // Keywords are split on any run of whitespace, so "spada" names "spada  lunga~" but "spad"
    // does not.
    for (const QString& p : senzaTilde(parole).split(spazi, Qt::SkipEmptyParts))
        if (piegata(p) == cercata)
            return true;
    return false;
}

RigaPercorso riga(QString testo)
{
    // A plain line with no code, not an echoed command; its kind and vnum mean nothing while the
    // code is empty.
    return RigaPercorso{std::move(testo), {}, TipoRilievo::Stanza, 0, false};
}

RigaPercorso segnalata(QString testo, const char* codice, TipoRilievo tipo, qint64 vnum)
{
    // A line that names a problem by its code, together with the kind and vnum of the thing at
    // fault.
    return RigaPercorso{std::move(testo), QString::fromLatin1(codice), tipo, vnum, false};
}

// The lines of a text the game prints as it stands, the last one marked
// when its colour stays open or a code is not a colour.
void aggiungiTesto(QList<RigaPercorso>& out, const QString& testo, TipoRilievo tipo, qint64 vnum)
{
    const QStringList r = righe(testo);
    for (const QString& l : r)
        out << riga(l);
    // An empty text adds no line, so there is nothing to mark.
    if (r.isEmpty())
        return;
    const QString t = senzaTilde(testo);
    // Unrecognised codes take precedence over a colour left open; only the last line gets the
    // code, because the open colour runs past the text's end.
    if (!CodiciColoreErrati(t).isEmpty()) {
        out.last().codice = QStringLiteral("colore-errato");
    } else if (ColoreAperto(t)) {
        out.last().codice = QStringLiteral("colore-aperto");
    } else {
        return;
    }
    // Kind and vnum are set only on a marked line; unmarked lines keep the defaults of riga.
    out.last().tipo = tipo;
    out.last().vnum = vnum;
}

qint64 chiavePorta(qint64 stanza, int direzione)
{
    // Directions 0 to 5 fit below 8, so each room and direction gets its own key: room 4201 east
    // is 4201*8+1 = 33609.
    return stanza * 8 + direzione;
}

QString nomePorta(const Uscita& u)
{
    // Only single spaces separate keywords here; with none the door is called "porta".
    const QStringList parole = senzaTilde(u.paroleChiave).split(u' ', Qt::SkipEmptyParts);
    return parole.isEmpty() ? QStringLiteral("porta") : parole.first();
}

}  // namespace

PresenzeZona PresenzeDelPrimoReset(const QString& percorsoDb, qint64 zona, quint64 seme)
{
    // Reads the zone's reset commands, runs the first reset with the given seed, and collects the
    // vnums of the mobs and objects it loads, room by room.
    Database db(percorsoDb, Database::Modo::SoloLettura);
    PresenzeZona presenze;
    for (const StanzaCaricata& s : PrimoReset(LeggiResetZona(db, zona), seme)) {
        PresenzeStanza& qui = presenze[s.stanza];
        for (const MobCaricato& m : s.mob)
            qui.mob << m.mob;
        for (const OggettoCaricato& o : s.oggetti)
            qui.oggetti << o.oggetto;
    }
    return presenze;
}

std::optional<int> DirezioneComando(const QString& parola)
{
    // Folded input is looked up, so "GIÙ" finds "giu"; "o" is west (ovest) and "e" east, while
    // "su" and "u" both mean up. The numbers follow the order of nomiDirezioni.
    static const QHash<QString, int> nomi{
        {QStringLiteral("n"), 0},    {QStringLiteral("nord"), 0},  {QStringLiteral("north"), 0},
        {QStringLiteral("e"), 1},    {QStringLiteral("est"), 1},   {QStringLiteral("east"), 1},
        {QStringLiteral("s"), 2},    {QStringLiteral("sud"), 2},   {QStringLiteral("south"), 2},
        {QStringLiteral("o"), 3},    {QStringLiteral("ovest"), 3}, {QStringLiteral("w"), 3},
        {QStringLiteral("west"), 3}, {QStringLiteral("a"), 4},     {QStringLiteral("alto"), 4},
        {QStringLiteral("su"), 4},   {QStringLiteral("u"), 4},     {QStringLiteral("up"), 4},
        {QStringLiteral("b"), 5},    {QStringLiteral("basso"), 5}, {QStringLiteral("giu"), 5},
        {QStringLiteral("d"), 5},    {QStringLiteral("down"), 5},
    };
    const auto it = nomi.constFind(piegata(parola));
    if (it == nomi.constEnd())
        return std::nullopt;
    return *it;
}

// With an empty presenze callback every zone is taken to hold no mobs and no objects.
Percorso::Percorso(QString percorsoDb, std::function<PresenzeZona(qint64 zona)> presenze)
    : percorsoDb_(std::move(percorsoDb)), presenze_(std::move(presenze))
{
}

QString Percorso::Trascrizione() const
{
    QStringList testo;
    for (const RigaPercorso& r : storia_) {
        QString t;
        // Only the text of the colour spans is kept, so colour codes vanish from the transcript.
        for (const Tratto& tr : CodiciInColori(r.testo).tratti)
            t += tr.testo;
        if (r.comando)
            t = QStringLiteral("> ") + t;
        // A marked line ends like "   [colore-aperto]".
        if (!r.codice.isEmpty())
            t += QStringLiteral("   [") + r.codice + u']';
        testo << t;
    }
    return testo.join(u'\n') + u'\n';
}

const PresenzeStanza& Percorso::presenti(qint64 zona, qint64 stanza)
{
    auto it = zone_.find(zona);
    // Every zone is cached on first use, an empty one included, so the callback runs at most once
    // per zone for this walker.
    if (it == zone_.end())
        it = zone_.insert(zona, presenze_ ? presenze_(zona) : PresenzeZona{});
    // Rooms the reset leaves empty share one static empty value. Hold the returned reference only
    // until the next call that may add a zone.
    static const PresenzeStanza nessuna;
    const auto s = it->constFind(stanza);
    return s == it->constEnd() ? nessuna : *s;
}

int Percorso::statoPorta(qint64 stanza, int direzione, qint64 flag, int statoReset)
{
    // Precedence: a change made during the walk wins, then the state the reset gives, then the
    // exit's own bits, where a key bit beats a closed bit.
    const auto it = porte_.constFind(chiavePorta(stanza, direzione));
    if (it != porte_.constEnd())
        return *it;
    // A door the reset leaves alone stands as its own bits say.
    if (statoReset != StatoPortaIndifferente)
        return statoReset;
    if (flag & PortaChiave)
        return AChiave;
    return (flag & PortaChiusa) ? Chiusa : Aperta;
}

QList<RigaPercorso> Percorso::Entra(qint64 vnum)
{
    // entra does not record anything itself, so the nested calls it makes for teleports and
    // currents go into the history once, through this outer call.
    QList<RigaPercorso> out = entra(vnum, 0);
    storia_ += out;
    return out;
}

QList<RigaPercorso> Percorso::entra(qint64 vnum, int profondita, bool seguiMovimenti)
{
    QList<RigaPercorso> out;
    Database db(percorsoDb_, Database::Modo::SoloLettura);
    const std::optional<Stanza> s = TrovaStanza(db, vnum);
    // A missing room leaves the current room as it was.
    if (!s) {
        out << riga(QStringLiteral("[La stanza %1 non c'e' nell'area di lavoro.]").arg(vnum));
        return out;
    }
    // The current room is set before following movements, so after a teleport or a current it ends
    // up as the last room reached.
    stanza_ = vnum;
    out += mostra(db, *s);
    // guarda passes false, so looking again shows the room without taking the walker on.
    if (seguiMovimenti)
        out += seguito(db, *s, profondita);
    return out;
}

QList<RigaPercorso> Percorso::mostra(Database& db, const Stanza& s)
{
    QList<RigaPercorso> out;
    const qint64 vnum = s.vnum;
    aggiungiTesto(out, s.titolo, TipoRilievo::Stanza, vnum);
    aggiungiTesto(out, s.descrizione, TipoRilievo::Stanza, vnum);

    // The exits line lists what a player sees: hidden doors are not shown,
    // a closed door is shown in brackets.
    const auto uscite = UsciteStanza(db, vnum);
    QStringList visibili;
    QList<RigaPercorso> guasti;
    for (int d = 0; d < NumeroDirezioni; ++d) {
        if (!uscite[d])
            continue;
        const Uscita& u = *uscite[d];
        // Description-only exits are never listed.
        if (u.vnumUscita == VnumSoloDescrizione)
            continue;
        // Only exits with a door have a state; every other exit counts as open.
        const int stato =
            (u.flagPorta & PortaPresente) ? statoPorta(vnum, d, u.flagPorta, StatoPortaReset(db, vnum, d)) : Aperta;
        // A hidden door is listed only while it stands open; a closed visible one shows as
        // "(nord)".
        if ((u.flagPorta & PortaNascosta) && stato != Aperta)
            continue;
        visibili << (stato == Aperta ? nomiDirezioni[d] : u'(' + nomiDirezioni[d] + u')');
        // Broken targets are collected apart so that they print after the exits line; wilderness
        // and non-normal exits and hidden closed ones are not checked.
        if (u.normale && u.vnumUscita != VnumWilderness && !StanzaEsiste(db, u.vnumUscita))
            guasti << segnalata(QStringLiteral("[L'uscita %1 porta alla stanza %2, che non c'e'.]")
                                    .arg(versoDirezioni[d])
                                    .arg(u.vnumUscita),
                                "uscita-verso-nulla", TipoRilievo::Uscita, vnum);
    }
    out << riga(QStringLiteral("$c0014[ Uscite: %1 ]$c0007")
                    .arg(visibili.isEmpty() ? QStringLiteral("nessuna") : visibili.join(u' ')));
    out += guasti;

    // Objects still in the room come before the mobs; vnums the database does not know are
    // skipped.
    for (qint64 o : oggettiQui(s.zona, vnum))
        if (const std::optional<Oggetto> ogg = TrovaOggetto(db, o))
            aggiungiTesto(out, ogg->lunga, TipoRilievo::Oggetto, o);
    for (qint64 m : presenti(s.zona, vnum).mob)
        if (const std::optional<Mob> mob = TrovaMob(db, m))
            aggiungiTesto(out, mob->lunga, TipoRilievo::Mob, m);
    return out;
}

QList<qint64> Percorso::oggettiQui(qint64 zona, qint64 stanza)
{
    QList<qint64> oggetti = presenti(zona, stanza).oggetti;
    // removeOne takes away a single copy per pick-up: with two objects of vnum 10 in the room and
    // one taken, one is still listed.
    for (qint64 preso : raccolti_.value(stanza))
        oggetti.removeOne(preso);
    return oggetti;
}

QList<RigaPercorso> Percorso::seguito(Database& db, const Stanza& s, int profondita)
{
    QList<RigaPercorso> out;
    const qint64 vnum = s.vnum;
    // What happens to a player who stays: a teleport after its time, a
    // current's push after its delay. Shown at once, with the time.
    if (profondita >= ProfonditaMassima) {
        out << riga(QStringLiteral("[Il percorso gira in tondo tra teletrasporti e correnti: si ferma qui.]"));
        return out;
    }
    // A teleport takes precedence over a current; a teleport to a missing room is flagged and
    // nothing more is followed.
    if (s.teletrasporto) {
        if (!StanzaEsiste(db, s.tlpVnum)) {
            out << segnalata(QStringLiteral("[Il teletrasporto porta alla stanza %1, che non c'e'.]").arg(s.tlpVnum),
                             "teletrasporto-verso-nulla", TipoRilievo::Stanza, vnum);
            return out;
        }
        out << riga(QStringLiteral("[Dopo il tempo %1 del teletrasporto vieni portato nella stanza %2.]")
                        .arg(s.tlpTempo)
                        .arg(s.tlpVnum));
        out += entra(s.tlpVnum, profondita + 1);
        return out;
    }
    // A current moves the walker only from a current sector with positive speed and a valid
    // direction, through a normal exit to an existing room whose door, if any, is open; otherwise
    // the walker stays and nothing is printed.
    if (SettoreConCorrente(s.settore) && s.velocitaCorrente > 0 && s.direzioneCorrente >= 0 &&
        s.direzioneCorrente < NumeroDirezioni) {
        const int d = static_cast<int>(s.direzioneCorrente);
        const std::optional<Uscita> u = UscitaStanza(db, vnum, d);
        if (u && u->normale && u->vnumUscita >= 0 && StanzaEsiste(db, u->vnumUscita) &&
            (!(u->flagPorta & PortaPresente) ||
             statoPorta(vnum, d, u->flagPorta, StatoPortaReset(db, vnum, d)) == Aperta)) {
            out << riga(QStringLiteral("[Con la velocita' %1 la corrente ti trascina %2.]")
                            .arg(s.velocitaCorrente)
                            .arg(versoDirezioni[d]));
            out += entra(u->vnumUscita, profondita + 1);
        }
    }
    return out;
}

QList<RigaPercorso> Percorso::Esegui(const QString& rigaComando)
{
    // Cleared on every command, so only the map command leaves it raised.
    chiedeMappa_ = false;
    QList<RigaPercorso> out;
    RigaPercorso eco = riga(rigaComando.trimmed());
    eco.comando = true;
    out << eco;
    const QString comando = rigaComando.trimmed();
    const qsizetype spazio = comando.indexOf(u' ');
    const QString verbo = piegata(spazio < 0 ? comando : comando.left(spazio));
    const QString resto = spazio < 0 ? QString() : comando.mid(spazio + 1).trimmed();

    if (verbo.isEmpty()) {
        // A blank command prints nothing, not even its echo.
        out.removeLast();
    } else if (const std::optional<int> d = DirezioneComando(verbo); d && resto.isEmpty()) {
        out += stanza_ ? muovi(*d) : QList<RigaPercorso>{riga(QStringLiteral("Non sei in nessuna stanza."))};
    } else if (verbo == u"guarda" || verbo == u"look" || verbo == u"l" || verbo == u"g") {
        out += guarda(resto);
    } else if (verbo == u"apri" || verbo == u"open" || verbo == u"chiudi" || verbo == u"close" || verbo == u"sblocca" ||
               verbo == u"unlock" || verbo == u"blocca" || verbo == u"lock") {
        out += porta(verbo, resto);
    } else if (verbo == u"prendi" || verbo == u"get" || verbo == u"take") {
        out += prendi(resto);
    } else if (verbo == u"inventario" || verbo == u"inventory" || verbo == u"inv" || verbo == u"i") {
        out += inventario();
    } else if (verbo == u"vai" || verbo == u"goto") {
        bool ok = false;
        // Goes straight to the room by vnum, ignoring exits and doors.
        const qint64 vnum = resto.toLongLong(&ok);
        if (!ok)
            out << riga(QStringLiteral("Vai dove? Scrivi il vnum di una stanza, per esempio: vai 4201"));
        else
            out += entra(vnum, 0);
    } else if (verbo == u"mappa" || verbo == u"map") {
        chiedeMappa_ = true;
        // With no current room the message names room 0.
        out << riga(QStringLiteral("[Mappa della zona alla stanza %1.]").arg(stanza_.value_or(0)));
    } else {
        out << riga(
            QStringLiteral("Non capisco. Comandi: n e s o a b, guarda, apri, chiudi, sblocca, prendi, "
                           "inventario, vai, mappa."));
    }
    storia_ += out;
    return out;
}

QList<RigaPercorso> Percorso::muovi(int direzione)
{
    Database db(percorsoDb_, Database::Modo::SoloLettura);
    // Esegui calls this only when there is a current room.
    const qint64 da = *stanza_;
    const std::optional<Uscita> u = UscitaStanza(db, da, direzione);
    const int stato = (u && (u->flagPorta & PortaPresente))
                          ? statoPorta(da, direzione, u->flagPorta, StatoPortaReset(db, da, direzione))
                          : Aperta;
    // Missing, description-only and hidden closed exits all get the same answer, so a hidden door
    // is not given away.
    if (!u || u->vnumUscita == VnumSoloDescrizione || ((u->flagPorta & PortaNascosta) && stato != Aperta))
        return {riga(QStringLiteral("Non puoi andare da quella parte."))};
    if (stato != Aperta)
        return {riga(QStringLiteral("Non puoi passare: la via e' chiusa (%1).").arg(nomePorta(*u)))};
    // Wilderness exits are reported with their coordinates and the walker stays where it is.
    if (!u->normale || u->vnumUscita == VnumWilderness)
        return {riga(QStringLiteral("[Uscita verso la wilderness: mappa %1, x %2, y %3, piano %4. Il percorso "
                                    "resta qui.]")
                         .arg(u->wildNumero)
                         .arg(u->wildX)
                         .arg(u->wildY)
                         .arg(u->wildPiano))};
    if (!StanzaEsiste(db, u->vnumUscita))
        return {segnalata(QStringLiteral("[L'uscita %1 porta alla stanza %2, che non c'e'.]")
                              .arg(versoDirezioni[direzione])
                              .arg(u->vnumUscita),
                          "uscita-verso-nulla", TipoRilievo::Uscita, da)};
    // A step starts from depth 0, so currents and teleports after it get their full budget.
    return entra(u->vnumUscita, 0);
}

QList<RigaPercorso> Percorso::guarda(const QString& parola)
{
    if (!stanza_)
        return {riga(QStringLiteral("Non sei in nessuna stanza."))};
    // Looking at nothing shows the room again without following teleports or currents.
    if (parola.isEmpty())
        return entra(*stanza_, 0, false);
    Database db(percorsoDb_, Database::Modo::SoloLettura);
    const qint64 qui = *stanza_;
    QList<RigaPercorso> out;
    const auto uscite = UsciteStanza(db, qui);
    // A direction shows its exit's description; then the room's extra
    // descriptions, what lies in the room, what the walker carries, the
    // mobs, and the doors by their keywords.
    if (const std::optional<int> d = DirezioneComando(parola)) {
        if (uscite[*d] && !righe(uscite[*d]->descrizione).isEmpty())
            aggiungiTesto(out, uscite[*d]->descrizione, TipoRilievo::Uscita, qui);
        else
            out << riga(QStringLiteral("Non vedi niente di speciale."));
        return out;
    }
    Query extra = db.esegui(QStringLiteral("SELECT Keywords, Testo FROM RoomDescr WHERE Vnum = ? ORDER BY ID"), {qui});
    // Extra descriptions are tried in ID order and the first whose keywords match wins.
    while (extra.next()) {
        if (nomina(extra.testo(0), parola)) {
            aggiungiTesto(out, extra.testo(1), TipoRilievo::Extradescrizione, qui);
            return out;
        }
    }
    const std::optional<Stanza> s = TrovaStanza(db, qui);
    const qint64 zona = s ? s->zona : 0;
    // Objects in the room are tried before the ones carried.
    QList<qint64> oggetti = oggettiQui(zona, qui) + inventario_;
    for (qint64 o : oggetti) {
        const std::optional<Oggetto> ogg = TrovaOggetto(db, o);
        if (!ogg || !nomina(ogg->nomi, parola))
            continue;
        Query descr = db.esegui(QStringLiteral("SELECT Keywords, Testo FROM ObjDescr WHERE Vnum = ? ORDER BY ID"), {o});
        while (descr.next()) {
            if (nomina(descr.testo(0), parola)) {
                aggiungiTesto(out, descr.testo(1), TipoRilievo::Oggetto, o);
                return out;
            }
        }
        // The first object whose name matches ends the search even without a matching description,
        // so mobs and exits with the same word are not reached.
        return {riga(QStringLiteral("Non vedi niente di speciale in %1.").arg(senzaTilde(ogg->corta)))};
    }
    for (qint64 m : presenti(zona, qui).mob) {
        const std::optional<Mob> mob = TrovaMob(db, m);
        if (mob && nomina(mob->nomi, parola)) {
            aggiungiTesto(out, mob->descrizione, TipoRilievo::Mob, m);
            // A mob with an empty description still gets an answer.
            if (out.isEmpty())
                out << riga(QStringLiteral("Non vedi niente di speciale."));
            return out;
        }
    }
    for (int d = 0; d < NumeroDirezioni; ++d) {
        // Keywords of any exit are tried here, not only of exits with a door.
        if (uscite[d] && nomina(uscite[d]->paroleChiave, parola)) {
            aggiungiTesto(out, uscite[d]->descrizione, TipoRilievo::Uscita, qui);
            if (out.isEmpty())
                out << riga(QStringLiteral("Non vedi niente di speciale."));
            return out;
        }
    }
    return {riga(QStringLiteral("Non vedi nulla del genere qui."))};
}

QList<RigaPercorso> Percorso::porta(const QString& verbo, const QString& parola)
{
    if (!stanza_)
        return {riga(QStringLiteral("Non sei in nessuna stanza."))};
    if (parola.isEmpty())
        return {riga(QStringLiteral("Quale porta? Scrivi la direzione o il nome della porta."))};
    Database db(percorsoDb_, Database::Modo::SoloLettura);
    const qint64 qui = *stanza_;
    const auto uscite = UsciteStanza(db, qui);
    // A direction word wins; otherwise the first exit with a door, from north on, whose keywords
    // name the word is used.
    std::optional<int> direzione = DirezioneComando(parola);
    if (!direzione)
        for (int d = 0; d < NumeroDirezioni && !direzione; ++d)
            if (uscite[d] && (uscite[d]->flagPorta & PortaPresente) && nomina(uscite[d]->paroleChiave, parola))
                direzione = d;
    if (!direzione || !uscite[*direzione] || !(uscite[*direzione]->flagPorta & PortaPresente))
        return {riga(QStringLiteral("Non vedi nessuna porta del genere qui."))};
    const int d = *direzione;
    const Uscita& u = *uscite[d];
    const int stato = statoPorta(qui, d, u.flagPorta, StatoPortaReset(db, qui, d));
    const QString nome = nomePorta(u);
    const bool apri = verbo == u"apri" || verbo == u"open";
    const bool chiudi = verbo == u"chiudi" || verbo == u"close";
    const bool sblocca = verbo == u"sblocca" || verbo == u"unlock";

    int nuovo = stato;
    QString messaggio;
    if (apri) {
        if (stato == AChiave)
            messaggio = QStringLiteral("E' chiusa a chiave.");
        else if (stato == Aperta)
            messaggio = QStringLiteral("E' gia' aperta.");
        else {
            nuovo = Aperta;
            messaggio = QStringLiteral("Aperto (%1).").arg(nome);
        }
    } else if (chiudi) {
        if (stato != Aperta)
            messaggio = QStringLiteral("E' gia' chiusa.");
        else {
            nuovo = Chiusa;
            messaggio = QStringLiteral("Chiuso (%1).").arg(nome);
        }
    } else {
        // Reached for lock and unlock; the checks run in order, so a door that is not locked
        // answers "not locked" before anything about the key.
        const bool haChiave = u.vnumChiave > 0 && inventario_.contains(u.vnumChiave);
        if (sblocca && stato != AChiave)
            messaggio = QStringLiteral("Non e' chiusa a chiave.");
        else if (!sblocca && stato == AChiave)
            messaggio = QStringLiteral("E' gia' chiusa a chiave.");
        else if (!sblocca && stato == Aperta)
            messaggio = QStringLiteral("Prima devi chiuderla.");
        else if (u.vnumChiave <= 0)
            messaggio = QStringLiteral("Non c'e' nessuna serratura.");
        else if (!haChiave)
            messaggio = QStringLiteral("Non hai la chiave.");
        else {
            // Unlocking leaves the door closed; locking needs it closed already.
            nuovo = sblocca ? Chiusa : AChiave;
            messaggio = QStringLiteral("*Click*");
        }
    }
    // Only an actual change is stored, so a refused command leaves porte_ untouched.
    if (nuovo != stato) {
        porte_.insert(chiavePorta(qui, d), nuovo);
        // The other side of the passage is the same door.
        if (u.normale && u.vnumUscita >= 0) {
            const int opposta = Vocabolario::DirezioneOpposta(d);
            const std::optional<Uscita> ritorno = UscitaStanza(db, u.vnumUscita, opposta);
            // The far side is changed only when its exit leads back here and has a door itself.
            if (ritorno && ritorno->vnumUscita == qui && (ritorno->flagPorta & PortaPresente))
                porte_.insert(chiavePorta(u.vnumUscita, opposta), nuovo);
        }
    }
    return {riga(messaggio)};
}

QList<RigaPercorso> Percorso::prendi(const QString& parola)
{
    if (!stanza_)
        return {riga(QStringLiteral("Non sei in nessuna stanza."))};
    if (parola.isEmpty())
        return {riga(QStringLiteral("Prendere cosa?"))};
    Database db(percorsoDb_, Database::Modo::SoloLettura);
    const qint64 qui = *stanza_;
    const std::optional<Stanza> s = TrovaStanza(db, qui);
    // Takes the first matching object still in the room, one copy per command.
    for (qint64 o : oggettiQui(s ? s->zona : 0, qui)) {
        const std::optional<Oggetto> ogg = TrovaOggetto(db, o);
        if (!ogg || !nomina(ogg->nomi, parola))
            continue;
        // The cached presences stay as they are; oggettiQui leaves the taken copy out from now on.
        raccolti_[qui] << o;
        inventario_ << o;
        return {riga(QStringLiteral("Prendi %1.").arg(senzaTilde(ogg->corta)))};
    }
    return {riga(QStringLiteral("Non vedi nulla del genere qui."))};
}

QList<RigaPercorso> Percorso::inventario()
{
    QList<RigaPercorso> out{riga(QStringLiteral("Stai portando:"))};
    Database db(percorsoDb_, Database::Modo::SoloLettura);
    for (qint64 o : inventario_)
        if (const std::optional<Oggetto> ogg = TrovaOggetto(db, o))
            out << riga(QStringLiteral("  ") + senzaTilde(ogg->corta));
    // "Niente." depends on the list, not on what was printed: vnums missing from the database are
    // dropped silently, which can leave only the header line.
    if (inventario_.isEmpty())
        out << riga(QStringLiteral("  Niente."));
    return out;
}

}  // namespace nolk
