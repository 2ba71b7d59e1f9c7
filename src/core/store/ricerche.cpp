#include "store/ricerche.h"

#include "store/modello.h"
#include "store/segnaposto.h"
#include "vocab/testo.h"

namespace nolk {

namespace {

// Table names reach SQL text only after being matched against the workspace's
// own tables, whatever case the caller used.
QString tabellaNota(const QString& nome)
{
    for (const QString& t : TabelleWorkspace())
        if (t.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    throw DbError(QStringLiteral("Tabella sconosciuta: %1").arg(nome));
}

bool nomeCampoValido(const QString& campo)
{
    if (campo.isEmpty())
        return false;
    for (QChar c : campo)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

QString descrizione(Database& db, const char* sql, TipoElemento tipo, qint64 vnum)
{
    Query q = db.esegui(QString::fromLatin1(sql), {vnum});
    // A present element with no name reads as "", not as missing.
    return EtichettaElemento(tipo, vnum, q.next() ? QVariant(testo(q, "Nome")) : QVariant());
}

}  // namespace

QString EtichettaElemento(TipoElemento tipo, qint64 vnum, const QVariant& nome)
{
    if (!nome.isNull())
        return QString::number(vnum) + QStringLiteral(" - ") + nome.toString();
    switch (tipo) {
        case TipoElemento::Stanza:
            return QString::number(vnum) + QStringLiteral(" - Room extra database");
        case TipoElemento::Mob:
            return QString::number(vnum) + QStringLiteral(" - Mob extra database");
        case TipoElemento::Oggetto:
            break;
    }
    return QString::number(vnum) + QStringLiteral(" - Obj extra database");
}

QString DescrizioneStanza(Database& db, qint64 vnum)
{
    return descrizione(db, "SELECT Titolo AS Nome FROM Room WHERE Vnum = ? LIMIT 1", TipoElemento::Stanza, vnum);
}

QString DescrizioneMob(Database& db, qint64 vnum)
{
    return descrizione(db, "SELECT Short AS Nome FROM Mob WHERE Vnum = ? LIMIT 1", TipoElemento::Mob, vnum);
}

QString DescrizioneOggetto(Database& db, qint64 vnum)
{
    return descrizione(db, "SELECT Short AS Nome FROM Obj WHERE Vnum = ? LIMIT 1", TipoElemento::Oggetto, vnum);
}

QString DescrizioneStanza(const QString& percorsoDb, qint64 vnum)
{
    Database db(percorsoDb);
    return DescrizioneStanza(db, vnum);
}

QString DescrizioneMob(const QString& percorsoDb, qint64 vnum)
{
    Database db(percorsoDb);
    return DescrizioneMob(db, vnum);
}

QString DescrizioneOggetto(const QString& percorsoDb, qint64 vnum)
{
    Database db(percorsoDb);
    return DescrizioneOggetto(db, vnum);
}

QString NomeIncantesimo(Database& db, qint64 numero)
{
    if (numero == 0)
        return QStringLiteral("NESSUNO");
    Query q = db.esegui(QStringLiteral("SELECT Spell FROM Spell WHERE Numero = ? LIMIT 1"), {numero});
    return q.next() ? testo(q, "Spell") : QStringLiteral("VALORE ERRATO");
}

bool OggettoContenitore(Database& db, qint64 vnum)
{
    return db.valore(QStringLiteral("SELECT Type FROM Obj WHERE Vnum = ? LIMIT 1"), {vnum}).toLongLong() == 15;
}

qint64 PrimoVnumLibero(Database& db, const QString& tabella, qint64 zona)
{
    const QString t = tabellaNota(tabella);
    qint64 candidato = db.valore(QStringLiteral("SELECT VnumLow FROM Zona WHERE Number = ?"), {zona}).toLongLong();
    if (candidato < 1)
        candidato = 1;
    // The first gap in the used vnums from the start of the zone. Walking
    // the vnums one by one is fine inside a zone, but a full zone followed by
    // full zones would walk the rest of the MUD; so whole spans are skipped
    // by counting: a span [da, da + n) that holds fewer than n rows has a gap.
    // (A vnum stored twice, which the editor never does, could hide a gap in
    // a skipped span; the answer is then a later vnum, still a free one.)
    Query cammina = db.prepara(
        QStringLiteral("SELECT DISTINCT Vnum FROM \"%1\" WHERE Vnum >= ? AND Vnum < ? ORDER BY Vnum").arg(t));
    Query conta =
        db.prepara(QStringLiteral("SELECT COUNT(*), MAX(Vnum) FROM \"%1\" WHERE Vnum >= ? AND Vnum < ?").arg(t));
    // The first free vnum of [da, a), or `a` when the span is taken.
    const auto primoInSpan = [&](qint64 da, qint64 a) {
        db.esegui(cammina, {da, a});
        while (cammina.next()) {
            const qint64 usato = cammina.intero(0);
            if (usato > da)
                break;
            da = usato + 1;
        }
        cammina.finisci();
        return da;
    };

    // The zone's own hundred vnums answer almost every call.
    const qint64 fineZona = candidato + 100;
    candidato = primoInSpan(candidato, fineZona);
    if (candidato < fineZona)
        return candidato;
    // Above it, spans of doubling length are skipped while they are full.
    for (qint64 n = 128;; n *= 2) {
        db.esegui(conta, {candidato, candidato + n});
        conta.next();
        const qint64 righe = conta.intero(0);
        const qint64 massimo = conta.intero(1);
        conta.finisci();
        if (righe == 0)
            return candidato;
        // Rows packed from the start of the span up to its highest vnum:
        // the gap is just above it, no need to walk them.
        if (righe == massimo - candidato + 1 && massimo + 1 < candidato + n)
            return massimo + 1;
        if (righe < n)
            return primoInSpan(candidato, candidato + n);
        candidato += n;
    }
}

std::optional<qint64> VnumLiberoNellaZona(Database& db, const QString& tabella, qint64 zona)
{
    Query q = db.esegui(QStringLiteral("SELECT VnumHigh FROM Zona WHERE Number = ?"), {zona});
    if (!q.next())
        return std::nullopt;
    const qint64 ultimo = q.intero(0);
    q.finisci();
    const qint64 vnum = PrimoVnumLibero(db, tabella, zona);
    return vnum <= ultimo ? std::optional<qint64>(vnum) : std::nullopt;
}

QString MessaggioZonaPiena(Database& db, const QString& tabella, qint64 zona)
{
    const QString t = tabellaNota(tabella);
    const char* nuovo = "un nuovo negozio";
    if (t == QLatin1String("Room"))
        nuovo = "una nuova stanza";
    else if (t == QLatin1String("Mob"))
        nuovo = "un nuovo mob";
    else if (t == QLatin1String("Obj"))
        nuovo = "un nuovo oggetto";
    Query q = db.esegui(QStringLiteral("SELECT VnumLow, VnumHigh FROM Zona WHERE Number = ?"), {zona});
    if (!q.next())
        return QStringLiteral("La zona %1 non esiste piu' nel database.").arg(zona);
    return QStringLiteral("La zona %1 non ha vnum liberi per %2: %3-%4 sono tutti usati.")
        .arg(QString::number(zona), QLatin1String(nuovo), QString::number(q.intero(0)), QString::number(q.intero(1)));
}

qint64 ContaElementi(Database& db, const QString& tipo, qint64 zonaCorrente)
{
    const QString k = tipo.toLower();
    if (k == QLatin1String("obj"))
        return db.valore(QStringLiteral("SELECT COUNT(*) FROM Obj WHERE Zone = ?"), {zonaCorrente}).toLongLong();
    if (k == QLatin1String("room") || k == QLatin1String("mob") || k == QLatin1String("shop"))
        return db
            .valore(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE Zona = ?").arg(tabellaNota(k)), {zonaCorrente})
            .toLongLong();
    return db.valore(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabellaNota(tipo))).toLongLong();
}

std::optional<qint64> NuovaStanza(Database& db, qint64 zona, bool nuovaArea, const StanzaCorrente& corrente)
{
    const std::optional<qint64> vnum = VnumLiberoNellaZona(db, QStringLiteral("Room"), zona);
    if (!vnum)
        return std::nullopt;
    const StanzaCorrente v = nuovaArea ? StanzaCorrente{} : corrente;
    // The tunnel capacity only means something while the tunnel bit is set.
    const qint64 tunnel = (!nuovaArea && BitImpostato(static_cast<quint64>(v.flag), 8)) ? v.tunnel : 0;
    db.esegui(
        QStringLiteral("INSERT INTO Room (Vnum, Titolo, Descr, Zona, Sector, RoomFlag, RoomFlag2, TlpTIme, tlpflag, "
                       "TlpCount, TlpVnum, RiverSpeed, RiverDir, tunnel, Spec, Param1, Param2, Param3, Param4, MUDprg) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, ?, 0, 0, 0, 0, 0, '')"),
        {*vnum, SegnapostoTitoloStanza, SegnapostoDescrizioneStanza, zona, v.settore, v.flag, v.flag2, tunnel});
    return vnum;
}

std::optional<qint64> NuovoMob(Database& db, qint64 zona)
{
    const std::optional<qint64> vnum = VnumLiberoNellaZona(db, QStringLiteral("MOB"), zona);
    if (!vnum)
        return std::nullopt;
    db.esegui(QStringLiteral("INSERT INTO Mob (Zona, Vnum, Keywords, Short, Long, Descr, Ndadi, Fdadi, Pos, DefPos, "
                             "Vicino, Lontano, MUDprg, Race) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 8, 8, '', '', '', 1)"),
              {zona, *vnum, SegnapostoNomiMob, SegnapostoCortaMob, SegnapostoLungaMob, SegnapostoDescrizioneMob});
    return vnum;
}

std::optional<qint64> NuovoOggetto(Database& db, qint64 zona)
{
    const std::optional<qint64> vnum = VnumLiberoNellaZona(db, QStringLiteral("OBJ"), zona);
    if (!vnum)
        return std::nullopt;
    db.esegui(
        QStringLiteral("INSERT INTO Obj (Zone, Vnum, Keywords, Short, Long, Action, LivelloMin, LivelloMax, MUDprg, "
                       "Wear, Tendenza_peso) VALUES (?, ?, ?, ?, ?, '', 1, 50, '', 1, 0)"),
        {zona, *vnum, SegnapostoNomiOggetto, SegnapostoCortaOggetto, SegnapostoLungaOggetto});
    return vnum;
}

QStringList CampiTabella(Database& db, const QString& tabella)
{
    QStringList campi;
    Query q = db.esegui(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabella});
    while (q.next())
        campi << q.testo(0);
    return campi;
}

bool ModificaCampiTabella(Database& db, const QString& tabella, const QString& operazione, const QString& campo,
                          const QString& tipo, int dimensione)
{
    Q_UNUSED(dimensione);  // SQLite columns carry no size
    QString t;
    try {
        t = tabellaNota(tabella);
    } catch (const DbError&) {
        return false;
    }
    if (!nomeCampoValido(campo))
        return false;
    const QString op = operazione.toUpper();
    try {
        if (op == QLatin1String("APPEND")) {
            const QString k = tipo.toLower();
            QString sqlTipo;
            if (k == QLatin1String("single") || k == QLatin1String("double"))
                sqlTipo = QStringLiteral("REAL DEFAULT 0");
            else if (k == QLatin1String("text") || k == QLatin1String("memo"))
                sqlTipo = QStringLiteral("TEXT");
            else
                sqlTipo = QStringLiteral("INTEGER DEFAULT 0");
            db.esegui(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3").arg(t, campo, sqlTipo));
        } else if (op == QLatin1String("DELETE")) {
            db.esegui(QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(t, campo));
        }
    } catch (const DbError&) {
        return false;
    }
    return true;
}

}  // namespace nolk
