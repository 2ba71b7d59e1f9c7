#include "worldfiles/regole.h"

#include "shops/frasi.h"
#include "vocab/liste.h"
#include "worldfiles/import/lettore.h"

#include <algorithm>
#include <type_traits>

namespace nolk {

namespace {

// A mudprog is read from its first ">" line to the first line that is "|"
// alone: it must start with ">" and end at its only "|" line.
void ControllaMudprog(QStringView testo, QStringList& difetti)
{
    if (testo.isEmpty())
        return;
    if (!testo.startsWith(u'>'))
        difetti << QStringLiteral("non inizia con \">\"");
    qsizetype inizio = 0;
    int chiusure = 0;
    bool ultimaChiude = false;
    while (inizio <= testo.size()) {
        qsizetype fine = testo.indexOf(u'\n', inizio);
        if (fine < 0)
            fine = testo.size();
        QStringView riga = testo.sliced(inizio, fine - inizio);
        if (riga.endsWith(u'\r'))
            riga.chop(1);
        ultimaChiude = SenzaBlank(riga) == u"|";
        if (ultimaChiude)
            ++chiusure;
        inizio = fine + 1;
    }
    if (!ultimaChiude || chiusure != 1)
        difetti << QStringLiteral("non termina con la sua unica riga \"|\"");
}

// The length of the longest line; CR, LF and CR LF all break a line.
qsizetype RigaPiuLunga(QStringView testo)
{
    qsizetype massima = 0, inizio = 0;
    for (qsizetype i = 0; i <= testo.size(); ++i) {
        if (i == testo.size() || testo[i] == u'\r' || testo[i] == u'\n') {
            massima = std::max(massima, i - inizio);
            inizio = i + 1;
        }
    }
    return massima;
}

}  // namespace

bool NomiVuoti(QStringView nomi)
{
    return nomi.trimmed().isEmpty();
}

QStringList DifettiTesto(QStringView testo, FormaTesto forma)
{
    // A handful of searches the library runs many characters at a time: most
    // texts hold none of these characters and pay only the scans, which the
    // export makes for every text of the world.
    const bool tilde = testo.contains(u'~');
    const bool graffa = testo.contains(u'}');
    const bool aCapo = testo.contains(u'\n') || testo.contains(u'\r');
    const bool controllo = testo.contains(QChar(u'\0'));
    const qsizetype rigaPiuLunga = testo.size() > LunghezzaMassimaRigaTesto ? RigaPiuLunga(testo) : 0;
    QStringList difetti;
    const bool unaRiga = forma == FormaTesto::Riga || forma == FormaTesto::Parole;
    if (tilde && (forma == FormaTesto::Riga || forma == FormaTesto::TestoTilde))
        difetti << QStringLiteral("contiene \"~\"");
    if (graffa && forma == FormaTesto::TestoGraffa)
        difetti << QStringLiteral("contiene \"}\"");
    if (aCapo && unaRiga)
        difetti << QStringLiteral("contiene un a capo");
    // The MUD server reads its texts as C strings: a NUL ends the text there
    // and loses the rest of the record. Other control characters pass through
    // the server as they stand and are found in real world files, so they
    // stay.
    if (controllo)
        difetti << QStringLiteral("contiene il carattere NUL");
    if (testo.size() > LunghezzaMassimaTesto) {
        difetti << QStringLiteral("e' lungo %1 caratteri, oltre il massimo di %2")
                       .arg(testo.size())
                       .arg(LunghezzaMassimaTesto);
    } else if (rigaPiuLunga > LunghezzaMassimaRigaTesto) {
        difetti << QStringLiteral(
                       "ha una riga di %1 caratteri, oltre il massimo di %2 che una riga del file "
                       "puo' contenere")
                       .arg(rigaPiuLunga)
                       .arg(LunghezzaMassimaRigaTesto);
    }
    if (forma == FormaTesto::Mudprog)
        ControllaMudprog(testo, difetti);
    return difetti;
}

namespace {

// `campo` gives the field's name; a function is called only when the text
// has something to report, since the export checks every text of the world
// and most have nothing.
template <typename Campo>
void Controlla(QList<DifettoCampo>& difetti, QStringView testo, FormaTesto forma, const Campo& campo)
{
    const QStringList motivi = DifettiTesto(testo, forma);
    if (motivi.isEmpty())
        return;
    QString nome;
    if constexpr (std::is_invocable_v<Campo>)
        nome = campo();
    else
        nome = campo;
    for (const QString& motivo : motivi)
        difetti.append({nome, motivo});
}

// The keywords players name a mob or an object by: without one nobody can
// look at it, take it or fight it.
void ControllaNomi(QList<DifettoCampo>& difetti, const QString& nomi)
{
    if (NomiVuoti(nomi))
        difetti.append({QStringLiteral("Nomi"), QStringLiteral("e' vuoto: il MUD non saprebbe come chiamarlo")});
    Controlla(difetti, nomi, FormaTesto::Riga, QStringLiteral("Nomi"));
}

bool SoloSpazi(const QString& s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

}  // namespace

QList<DifettoCampo> DifettiZona(const QString& nome, const QString& autore, const QString& difficolta)
{
    QList<DifettoCampo> d;
    Controlla(d, nome, FormaTesto::Riga, QStringLiteral("Nome"));
    Controlla(d, autore, FormaTesto::Riga, QStringLiteral("Autore"));
    Controlla(d, difficolta, FormaTesto::Riga, QStringLiteral("Difficolta'"));
    return d;
}

QList<DifettoCampo> DifettiStanza(const QString& titolo, const QString& descrizione)
{
    QList<DifettoCampo> d;
    Controlla(d, titolo, FormaTesto::Riga, QStringLiteral("Titolo"));
    Controlla(d, descrizione, FormaTesto::TestoTilde, QStringLiteral("Descrizione"));
    return d;
}

QString NomeUscita(qint64 direzione)
{
    return QStringLiteral("Uscita ") + Vocabolario::Direzioni().etichetta(direzione);
}

QList<DifettoCampo> DifettiUscita(qint64 direzione, const QString& descrizione, const QString& paroleChiave)
{
    QList<DifettoCampo> d;
    // A description of blanks only is not written at all.
    if (!SoloSpazi(descrizione))
        Controlla(d, descrizione, FormaTesto::TestoTilde,
                  [&] { return NomeUscita(direzione) + QStringLiteral(": descrizione"); });
    Controlla(d, paroleChiave, FormaTesto::Riga,
              [&] { return NomeUscita(direzione) + QStringLiteral(": parole chiave"); });
    return d;
}

QList<DifettoCampo> DifettiExtradescrizione(const QString& paroleChiave, const QString& testo, bool graffa)
{
    QList<DifettoCampo> d;
    const auto campo = [&](const QString& parte) {
        return [&paroleChiave, parte] { return QStringLiteral("Extradescrizione \"") + paroleChiave + u'"' + parte; };
    };
    Controlla(d, paroleChiave, FormaTesto::Riga, campo(QStringLiteral(": parole chiave")));
    Controlla(d, testo, graffa ? FormaTesto::TestoGraffa : FormaTesto::TestoTilde, campo(QStringLiteral(": testo")));
    return d;
}

QList<DifettoCampo> DifettiMudprog(const QString& testo)
{
    QList<DifettoCampo> d;
    if (!testo.isEmpty())
        Controlla(d, testo, FormaTesto::Mudprog, QStringLiteral("MUDProg"));
    return d;
}

QList<DifettoCampo> DifettiMob(const TestiMob& t)
{
    QList<DifettoCampo> d;
    // The server crashes reading a keyword text this long.
    if (t.nomi.size() > LunghezzaMassimaNomiMob)
        d.append({QStringLiteral("Nomi"), QStringLiteral("ha %1 caratteri o piu'").arg(LunghezzaMassimaNomiMob + 1)});
    ControllaNomi(d, t.nomi);
    Controlla(d, t.corta, FormaTesto::Riga, QStringLiteral("Descrizione corta"));
    // The long description goes out unwrapped and may span lines of its own;
    // only a "~" inside it would end it early.
    Controlla(d, t.lunga, FormaTesto::TestoTilde, QStringLiteral("Descrizione lunga"));
    Controlla(d, t.descrizione, FormaTesto::TestoTilde, QStringLiteral("Descrizione estesa"));
    if (t.rumoroso) {
        Controlla(d, t.vicino, FormaTesto::TestoTilde, QStringLiteral("Rumore vicino"));
        Controlla(d, t.lontano, FormaTesto::TestoTilde, QStringLiteral("Rumore lontano"));
    }
    return d;
}

QList<DifettoCampo> DifettiOggetto(const QString& nomi, const QString& corta, const QString& lunga,
                                   const QString& azione)
{
    QList<DifettoCampo> d;
    ControllaNomi(d, nomi);
    Controlla(d, corta, FormaTesto::Riga, QStringLiteral("Descrizione corta"));
    Controlla(d, lunga, FormaTesto::Riga, QStringLiteral("Descrizione lunga"));
    Controlla(d, azione, FormaTesto::TestoTilde, QStringLiteral("Azione"));
    return d;
}

QList<DifettoCampo> DifettiFrasiNegozio(const std::array<QString, 7>& frasi)
{
    static_assert(std::tuple_size_v<std::array<QString, 7>> == NumeroFrasiNegozio);
    QList<DifettoCampo> d;
    for (int i = 0; i < NumeroFrasiNegozio; ++i) {
        const QString& frase = frasi[size_t(i)];
        const QString campo = NomeFraseNegozio(i);
        // The server formats the sentence: a stray "%" would read an
        // argument it was never given.
        if (const QString difetto = DifettoFrase(i, frase); !difetto.isEmpty())
            d.append({campo, difetto});
        Controlla(d, frase, FormaTesto::Riga, campo);
    }
    return d;
}

}  // namespace nolk
