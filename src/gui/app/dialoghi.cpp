/*
 * Each Dialoghi method either shows the real Qt message box, input box, file dialog or launcher,
 * or, in test mode, appends a Messaggio to registrati_ and answers from coda_, the queue the test
 * filled with accoda. The queue is shared by every kind of request and read in order: risposta
 * takes its first item whatever its type, while esitoAvvio takes it only when it is a bool. An
 * empty queue or a missing window handler is noted in problemi_, and a default answer is returned.
 * attivaModalitaTest clears the queue, so answers must be queued after it.
 */
#include "app/dialoghi.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace nolk {

Dialoghi& Dialoghi::istanza()
{
    // A function-local static, built on the first call, so the whole program shares one object and
    // one test state.
    static Dialoghi d;
    return d;
}

void Dialoghi::attivaModalitaTest()
{
    test_ = true;
    coda_.clear();
    registrati_.clear();
    problemi_.clear();
    gestore_ = nullptr;
}

void Dialoghi::disattivaModalitaTest()
{
    // Clears the queue, the record, the problems and the handler, then leaves test mode, so
    // nothing left by one test reaches the real dialogs.
    attivaModalitaTest();
    test_ = false;
}

void Dialoghi::accoda(const QVariant& r)
{
    coda_.append(r);
}

QList<Dialoghi::Messaggio> Dialoghi::prendi()
{
    QList<Messaggio> r;
    // The swap leaves registrati_ empty, so the next prendi returns only entries recorded after
    // this call.
    r.swap(registrati_);
    return r;
}

QStringList Dialoghi::problemi() const
{
    QStringList p = problemi_;
    // Answers still queued count as problems: a leftover "x" is reported as "risposta non usata:
    // x".
    for (const QVariant& v : coda_)
        p << QStringLiteral("risposta non usata: %1").arg(v.toString());
    return p;
}

QVariant Dialoghi::risposta(const QString& tipo, const QString& testo)
{
    if (coda_.isEmpty()) {
        // With nothing queued, the invalid QVariant returned becomes No or Annulla in messaggio,
        // and "" through toString in the text and file requests.
        problemi_ << QStringLiteral("%1 senza risposta: %2").arg(tipo, testo);
        return {};
    }
    return coda_.takeFirst();
}

bool Dialoghi::esitoAvvio()
{
    // Only a bool is consumed. A QString queued for a later file dialog stays in the queue, and
    // the launch succeeds.
    if (!coda_.isEmpty() && coda_.first().typeId() == QMetaType::Bool)
        return coda_.takeFirst().toBool();
    return true;
}

Risposta Dialoghi::messaggio(QWidget* padre, const QString& testo, const QString& titolo, Icona icona,
                             Pulsanti pulsanti, std::optional<Risposta> predefinita)
{
    if (test_) {
        // Every box is recorded, plain notices included, before any answer is read.
        registrati_.append({QStringLiteral("messaggio"), icona, titolo, testo, predefinita});
        // A plain notice needs no answer; a question does.
        if (pulsanti == Pulsanti::Ok)
            return Risposta::Ok;
        const QVariant r = risposta(QStringLiteral("domanda"), testo);
        // An unanswered question falls back to the answer that changes nothing: Annulla for
        // OkAnnulla, and No for SiNo and SiNoAnnulla.
        if (!r.isValid())
            return pulsanti == Pulsanti::OkAnnulla ? Risposta::Annulla : Risposta::No;
        return r.value<Risposta>();
    }
    QMessageBox box(padre);
    box.setWindowTitle(titolo);
    box.setText(testo);
    switch (icona) {
        case Icona::Informazione:
            box.setIcon(QMessageBox::Information);
            break;
        case Icona::Avviso:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icona::Errore:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icona::Domanda:
            box.setIcon(QMessageBox::Question);
            break;
        case Icona::Nessuna:
            break;
    }
    switch (pulsanti) {
        case Pulsanti::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Pulsanti::OkAnnulla:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Pulsanti::SiNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Pulsanti::SiNoAnnulla:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    if (predefinita) {
        // Starts at Ok, so Risposta::Ok needs no assignment of its own.
        QMessageBox::StandardButton pulsante = QMessageBox::Ok;
        switch (*predefinita) {
            case Risposta::Ok:
                break;
            case Risposta::Annulla:
                pulsante = QMessageBox::Cancel;
                break;
            case Risposta::Si:
                pulsante = QMessageBox::Yes;
                break;
            case Risposta::No:
                pulsante = QMessageBox::No;
                break;
        }
        box.setDefaultButton(pulsante);
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Risposta::Ok;
        case QMessageBox::Yes:
            return Risposta::Si;
        case QMessageBox::No:
            return Risposta::No;
        default:
            // Cancel, and any other code the box returns, is read as Annulla.
            return Risposta::Annulla;
    }
}

QString Dialoghi::chiediTesto(QWidget* padre, const QString& domanda, const QString& titolo, const QString& predefinito)
{
    if (test_) {
        registrati_.append({QStringLiteral("testo"), Icona::Nessuna, titolo, domanda, {}});
        return risposta(QStringLiteral("richiesta"), domanda).toString();
    }
    bool ok = false;
    // ok is false when the user cancels, and then "" is returned whatever was typed.
    const QString r = QInputDialog::getText(padre, titolo, domanda, QLineEdit::Normal, predefinito, &ok);
    return ok ? r : QString();
}

QString Dialoghi::scegliFileDaAprire(QWidget* padre, const QString& titolo, const QString& cartella,
                                     const QString& filtro)
{
    if (test_) {
        registrati_.append({QStringLiteral("apri"), Icona::Nessuna, titolo, cartella, {}});
        return risposta(QStringLiteral("apertura file"), titolo).toString();
    }
    return QFileDialog::getOpenFileName(padre, titolo, cartella, filtro, nullptr, QFileDialog::ReadOnly);
}

QString Dialoghi::scegliFileDaSalvare(QWidget* padre, const QString& titolo, const QString& percorsoIniziale,
                                      const QString& filtro, const QString& suffisso)
{
    if (test_) {
        registrati_.append({QStringLiteral("salva"), Icona::Nessuna, titolo, percorsoIniziale, {}});
        return risposta(QStringLiteral("salvataggio file"), titolo).toString();
    }
    QFileDialog dialogo(padre, titolo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(filtro);
    dialogo.setDefaultSuffix(suffisso);
    const QFileInfo iniziale(percorsoIniziale);
    // The starting path is split so the dialog opens in its folder with its file name already
    // filled in.
    dialogo.setDirectory(iniziale.absolutePath());
    dialogo.selectFile(iniziale.fileName());
    // A rejected dialog, or one with no selection, gives "", the same as a cancel.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

bool Dialoghi::apriDocumento(const QString& percorsoOUrl)
{
    if (test_) {
        registrati_.append({QStringLiteral("documento"), Icona::Nessuna, QString(), percorsoOUrl, {}});
        return esitoAvvio();
    }
    // Only a string containing "://" is parsed as a URL. Anything else is a local path: "/tmp/a
    // b.txt" becomes a file URL with its space encoded.
    const QUrl url =
        percorsoOUrl.contains(QLatin1String("://")) ? QUrl(percorsoOUrl) : QUrl::fromLocalFile(percorsoOUrl);
    return QDesktopServices::openUrl(url);
}

bool Dialoghi::apriInEditorDiTesto(const QString& percorso)
{
    if (test_) {
        registrati_.append({QStringLiteral("editor"), Icona::Nessuna, QString(), percorso, {}});
        // Unlike the other launches, this one reads no queued bool and always reports success.
        return true;
    }
    const QString programma = TrovaProgramma(EditoriDiTesto());
    // The file is the editor's only argument. When no editor from EditoriDiTesto is on the PATH,
    // the desktop's handler opens it instead.
    if (!programma.isEmpty())
        return QProcess::startDetached(programma, {percorso});
    return apriDocumento(percorso);
}

bool Dialoghi::avviaProgramma(const QString& programma, const QStringList& argomenti)
{
    if (test_) {
        registrati_.append({QStringLiteral("programma"), Icona::Nessuna, programma, argomenti.join(u' '), {}});
        return esitoAvvio();
    }
    return QProcess::startDetached(programma, argomenti);
}

int Dialoghi::esegui(QDialog* finestra)
{
    if (test_) {
        registrati_.append(
            {QStringLiteral("finestra"), Icona::Nessuna, finestra->windowTitle(), finestra->objectName(), {}});
        // With no handler set, the window is recorded as a problem and counts as rejected.
        if (!gestore_) {
            problemi_ << QStringLiteral("finestra modale senza gestore: %1").arg(finestra->objectName());
            return QDialog::Rejected;
        }
        // Preset to Rejected so that the window reads as cancelled unless the handler accepts it.
        finestra->setResult(QDialog::Rejected);
        return gestore_(finestra);
    }
    return finestra->exec();
}

QString TrovaProgramma(const QStringList& nomi)
{
    for (const QString& nome : nomi) {
        // The names are searched in order, so the earliest one found on the PATH wins even when
        // later ones are installed too.
        const QString programma = QStandardPaths::findExecutable(nome);
        if (!programma.isEmpty())
            return programma;
    }
    return QString();
}

QStringList EditoriDiTesto()
{
    return {QStringLiteral("gnome-text-editor"),
            QStringLiteral("gedit"),
            QStringLiteral("kate"),
            QStringLiteral("kwrite"),
            QStringLiteral("mousepad"),
            QStringLiteral("pluma"),
            QStringLiteral("xed"),
            QStringLiteral("featherpad"),
            QStringLiteral("leafpad"),
            QStringLiteral("geany")};
}

}  // namespace nolk
