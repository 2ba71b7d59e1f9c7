#include "worldfiles/regole.h"

#include "worldfiles/import/lettore.h"

#include <algorithm>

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

QStringList DifettiTesto(QStringView testo, FormaTesto forma)
{
    // A handful of searches the library runs many characters at a time: most
    // texts hold none of these characters and pay only the scans.
    const bool tilde = testo.contains(u'~');
    const bool graffa = testo.contains(u'}');
    const bool aCapo = testo.contains(u'\n') || testo.contains(u'\r');
    const bool controllo = testo.contains(QChar(u'\0'));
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
    } else if (testo.size() > LunghezzaMassimaRigaTesto && RigaPiuLunga(testo) > LunghezzaMassimaRigaTesto) {
        difetti << QStringLiteral(
                       "ha una riga di %1 caratteri, oltre il massimo di %2 che una riga del file "
                       "puo' contenere")
                       .arg(RigaPiuLunga(testo))
                       .arg(LunghezzaMassimaRigaTesto);
    }
    if (forma == FormaTesto::Mudprog)
        ControllaMudprog(testo, difetti);
    return difetti;
}

}  // namespace nolk
