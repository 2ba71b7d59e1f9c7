#include "shops/frasi.h"
#include "worldfiles/import/comune.h"

#include <array>

namespace nolk {

using namespace importazione;

namespace {

// A shop record has a fixed number of lines, one value each, so the shop
// reader takes whole lines rather than tokens.
qint64 RigaIntera(LettoreMondo& l, Intervallo intervallo, const QString& campo)
{
    return Intero(SenzaBlank(l.RigaObbligatoria()), intervallo, campo);
}

QString RigaMessaggio(LettoreMondo& l, int i)
{
    const QString campo = QStringLiteral("Messaggio%1").arg(i);
    const QString riga = l.RigaObbligatoria();
    // "%s ", the message and "~": the three characters the writer puts in
    // front are not part of the message.
    if (SenzaBlankFinali(riga).size() <= 3)
        throw ErroreFileMondo{QStringLiteral("Riga del messaggio troppo corta (%1)").arg(campo)};
    QString frase = SenzaTilde(QStringView(riga).sliced(3), campo);
    // The export refuses a sentence the server's message formatting would
    // misread; the import refuses it at its line, so neither lets one in.
    if (const QString difetto = DifettoFrase(i, frase); !difetto.isEmpty())
        throw ErroreFileMondo{QStringLiteral("Il messaggio %1 %2").arg(campo, difetto)};
    return frase;
}

struct Negozio {
    qint64 vnum = 0;
    std::array<qint64, 5> vendo{};
    double magg = 0;
    double rid = 0;
    std::array<qint64, 5> compro{};
    std::array<QString, 7> messaggio;
    qint64 tempra1 = 0;
    qint64 tempra2 = 0;
    qint64 vnumMob = 0;
    qint64 vnumRoom = 0;
    qint64 open1 = 0;
    qint64 close1 = 0;
    qint64 open2 = 0;
    qint64 close2 = 0;
    qint64 inventario = 0;
};

void LeggiNegozio(LettoreMondo& l, Negozio& n)
{
    for (int i = 0; i < 5; ++i)
        n.vendo[i] = RigaIntera(l, Colonna("Shop", "Vendo0"), QStringLiteral("Vendo%1").arg(i));
    n.magg = Reale(SenzaBlank(l.RigaObbligatoria()), QStringLiteral("Magg"));
    n.rid = Reale(SenzaBlank(l.RigaObbligatoria()), QStringLiteral("Rid"));
    for (int i = 0; i < 5; ++i)
        n.compro[i] = RigaIntera(l, Colonna("Shop", "Compro0"), QStringLiteral("Compro%1").arg(i));
    for (int i = 0; i < 7; ++i)
        n.messaggio[i] = RigaMessaggio(l, i);
    n.tempra1 = RigaIntera(l, Colonna("Shop", "Tempra1"), QStringLiteral("Tempra1"));
    n.tempra2 = RigaIntera(l, Colonna("Shop", "Tempra2"), QStringLiteral("Tempra2"));
    n.vnumMob = RigaIntera(l, Colonna("Shop", "VnumMob"), QStringLiteral("VnumMob"));
    l.RigaObbligatoria();  // the fixed "0"
    n.vnumRoom = RigaIntera(l, Colonna("Shop", "VnumRoom"), QStringLiteral("VnumRoom"));
    // Hours of the game's day: the column range refuses an hour beyond it at
    // its line, where reading it as another hour would change the shop.
    const auto ora = [&](const char* campo) {
        return RigaIntera(l, Colonna("Shop", campo), QString::fromLatin1(campo));
    };
    n.open1 = ora("Open1");
    n.close1 = ora("Close1");
    n.open2 = ora("Open2");
    n.close2 = ora("Close2");
    n.inventario = RigaIntera(l, Colonna("Shop", "Inventario"), QStringLiteral("Inventario"));
}

}  // namespace

EsitoImportazione ImportaFileNegozi(QIODevice& file, const QString& nomeFile, Database& db,
                                    const Avanzamento& avanzamento)
{
    return Leggi(file, nomeFile, avanzamento, [&](LettoreMondo& l, Contesto& c) {
        Query zonaMob = db.prepara(QStringLiteral("SELECT Zona FROM Mob WHERE Vnum = ?"));
        Query cancella = db.prepara(QStringLiteral("DELETE FROM Shop WHERE Vnum = ?"));
        Query aggiungi = db.prepara(QStringLiteral(
            "INSERT INTO Shop (Vnum, Zona, Vendo0, Vendo1, Vendo2, Vendo3, Vendo4, Magg, Rid, Compro0, Compro1, "
            "Compro2, Compro3, Compro4, Messaggio0, Messaggio1, Messaggio2, Messaggio3, Messaggio4, Messaggio5, "
            "Messaggio6, Tempra1, Tempra2, VnumMob, VnumRoom, Open1, Close1, Open2, Close2, Inventario) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        while (const std::optional<QString> intestazione = l.LeggiRiga()) {
            QStringView h = SenzaBlank(*intestazione);
            // Blank lines between records, and the final mark "$" of an
            // all-zones file, are no shops.
            if (h.isEmpty() || h.startsWith(u'$'))
                continue;
            // A record that does not begin with "#" means the lines before it
            // were not the shop they seemed: stop here rather than read every
            // value of what follows one line off.
            if (!h.startsWith(u'#'))
                throw ErroreFileMondo{
                    QStringLiteral("Atteso l'inizio di un negozio (# e il numero), trovato \"%1\"").arg(h.toString())};
            if (h.endsWith(u'~'))
                h.chop(1);
            Negozio n;
            n.vnum = VnumIntestazione(SenzaBlankFinali(h).toString());
            LeggiNegozio(l, n);
            db.esegui(zonaMob, {n.vnumMob});
            if (!zonaMob.next())
                throw ErroreFileMondo{QStringLiteral("Il negoziante del negozio %1, il mob %2, non e' nel database")
                                          .arg(n.vnum)
                                          .arg(n.vnumMob)};
            const qint64 zona = zonaMob.intero(0);
            zonaMob.finisci();
            db.esegui(cancella, {n.vnum});
            db.esegui(aggiungi,
                      {n.vnum,         zona,           n.vendo[0],     n.vendo[1],     n.vendo[2],     n.vendo[3],
                       n.vendo[4],     n.magg,         n.rid,          n.compro[0],    n.compro[1],    n.compro[2],
                       n.compro[3],    n.compro[4],    n.messaggio[0], n.messaggio[1], n.messaggio[2], n.messaggio[3],
                       n.messaggio[4], n.messaggio[5], n.messaggio[6], n.tempra1,      n.tempra2,      n.vnumMob,
                       n.vnumRoom,     n.open1,        n.close1,       n.open2,        n.close2,       n.inventario});
            ++c.esito.record;
        }
    });
}

}  // namespace nolk
