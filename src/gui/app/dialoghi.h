#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace nolk {

enum class Icona { Nessuna, Informazione, Avviso, Errore, Domanda };
enum class Pulsanti { Ok, OkAnnulla, SiNo, SiNoAnnulla };
enum class Risposta { Ok, Annulla, Si, No };

// The one way the program shows a modal box, asks a question, picks a file,
// launches a document or runs a modal window. In the program it shows the real
// Qt dialog; in test mode it records what would be shown and answers from a
// queue the test filled, so every screen can be driven without a human.
class Dialoghi {
public:
    struct Messaggio {
        QString tipo;  // "messaggio", "testo", "apri", "salva", "documento", "editor", "programma", "finestra"
        Icona icona = Icona::Nessuna;
        QString titolo;
        QString testo;
        // The button a question leaves chosen, which Enter presses; none for
        // the toolkit's own choice.
        std::optional<Risposta> predefinita = std::nullopt;
    };

    static Dialoghi& istanza();

    // `predefinita` is the button Enter presses: a question that destroys
    // data leaves No (or Annulla) chosen, so that a hurried Enter keeps it.
    Risposta messaggio(QWidget* padre, const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti = Pulsanti::Ok, std::optional<Risposta> predefinita = std::nullopt);
    // An input box; returns "" when the user cancels, as input boxes always did.
    QString chiediTesto(QWidget* padre, const QString& domanda, const QString& titolo,
                        const QString& predefinito = QString());
    // System file dialogs; "" when cancelled.
    QString scegliFileDaAprire(QWidget* padre, const QString& titolo, const QString& cartella, const QString& filtro);
    // The save dialog asks itself before replacing a file; `suffisso` is
    // appended to a name typed without one.
    QString scegliFileDaSalvare(QWidget* padre, const QString& titolo, const QString& percorsoIniziale,
                                const QString& filtro, const QString& suffisso = QString());
    // Opens a file, folder or link with the desktop's handler.
    bool apriDocumento(const QString& percorsoOUrl);
    // Opens a plain text file for editing. World files have extensions
    // (.ogg, .mob) that desktops hand to media players, so the first known
    // graphical text editor on the PATH is used, and the desktop's handler
    // only when there is none.
    bool apriInEditorDiTesto(const QString& percorso);
    // Starts a program with an argument list (never through a shell).
    bool avviaProgramma(const QString& programma, const QStringList& argomenti);
    // Runs a modal window and returns its result code.
    int esegui(QDialog* finestra);

    // --- test mode ---
    void attivaModalitaTest();
    void disattivaModalitaTest();
    bool modalitaTest() const { return test_; }
    // Answers are consumed in order: a Risposta for questions, a QString for
    // input boxes and file dialogs, a bool for launches (which succeed
    // when none is queued).
    void accoda(const QVariant& risposta);
    void accoda(Risposta r) { accoda(QVariant::fromValue(r)); }
    void accoda(const char* testo) { accoda(QVariant(QString::fromUtf8(testo))); }
    // Called with each modal window shown; it fills controls, presses buttons
    // and returns the result code. Several windows may nest.
    void suFinestra(std::function<int(QDialog*)> gestore) { gestore_ = std::move(gestore); }
    const QList<Messaggio>& registrati() const { return registrati_; }
    // Takes the recorded entries, leaving the record empty.
    QList<Messaggio> prendi();
    // Problems seen so far: answers left unused, questions nobody answered.
    QStringList problemi() const;

private:
    QVariant risposta(const QString& tipo, const QString& testo);
    // A launch succeeds in test mode, unless the next queued answer is a
    // bool: then that is its outcome.
    bool esitoAvvio();

    bool test_ = false;
    QList<QVariant> coda_;
    QList<Messaggio> registrati_;
    QStringList problemi_;
    std::function<int(QDialog*)> gestore_;
};

// The first of the programs `nomi` found on the PATH, with its full path;
// "" when none is.
QString TrovaProgramma(const QStringList& nomi);
// The desktops' graphical text editors, most common first.
QStringList EditoriDiTesto();

inline Dialoghi& dialoghi()
{
    return Dialoghi::istanza();
}

}  // namespace nolk
