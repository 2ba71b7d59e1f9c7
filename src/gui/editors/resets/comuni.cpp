/*
 * Helpers shared by the placement screens: a background-colour setter, the zone a load may offer,
 * a confirm-delete-close sequence, and CaselleRepop. CaselleRepop binds a form's repop controls by
 * object name. Trova must run first, since every other member uses the pointers it stores. Mostra
 * fills the controls from a stored Repop, Controlla checks the boxes of the chosen option, and
 * Leggi turns them into a Repop.
 */
#include "editors/resets/comuni.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "store/database.h"
#include "store/intervalli.h"
#include "vocab/testo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

namespace nolk {

void ColoraSfondo(QWidget* w, const QColor& colore)
{
    QPalette p = w->palette();
    // Button and Base are set as well, so buttons and list or edit widgets take the colour too;
    // auto-fill makes it actually painted.
    p.setColor(w->backgroundRole(), colore);
    p.setColor(QPalette::Button, colore);
    p.setColor(QPalette::Base, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

std::optional<qint64> ZonaOggettiOfferti()
{
    if (impostazioni().VersioneImmortali)
        return std::nullopt;
    return impostazioni().ZonaCorrente;
}

bool EliminaEChiudi(QDialog* finestra, const std::function<QString(Database&)>& domanda, const QString& titolo,
                    const std::function<void(Database&)>& elimina)
{
    QString testo;
    try {
        // The question is built on its own connection, which closes before the message box opens.
        // A read failure is reported and the screen stays open.
        Database db(impostazioni().PercorsoDB);
        testo = domanda(db);
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
        return false;
    }
    // Any answer but Yes, closing the box included, keeps the load.
    if (dialoghi().messaggio(finestra, testo, titolo, Icona::Domanda, Pulsanti::SiNo, Risposta::No) != Risposta::Si)
        return false;
    if (!Scrivi(finestra, QStringLiteral("Eliminato un caricamento"), [&](Database& db) {
            elimina(db);
            return true;
        }))
        return false;
    // The screen closes only after the write has succeeded.
    finestra->accept();
    return true;
}

void CaselleRepop::Trova(QWidget* finestra, const QString& tabella)
{
    tabella_ = tabella;
    classico_ = finestra->findChild<QRadioButton*>(QStringLiteral("optClassico"));
    percentuale_ = finestra->findChild<QRadioButton*>(QStringLiteral("optPercentuale"));
    fraClassico_ = finestra->findChild<QWidget*>(QStringLiteral("fraClassico"));
    fraPercentuale_ = finestra->findChild<QWidget*>(QStringLiteral("fraPercentuale"));
    massimo_ = finestra->findChild<QLineEdit*>(QStringLiteral("TxtMax"));
    for (int i = 0; i < NumeroPercentuali; ++i)
        caselle_[size_t(i)] = finestra->findChild<QLineEdit*>(QStringLiteral("TxtPrcnt_%1").arg(i));
    // The maximum box is tied to the Max column of the given table; the percentage boxes accept
    // decimals from 0 to 100.
    CasellaIntera(massimo_, tabella_, u"Max");
    for (QLineEdit* c : caselle_)
        CasellaDecimale(c, 0, 100);
    // Only the classic button is connected: the two options are exclusive, so every switch toggles
    // it as well.
    QObject::connect(classico_, &QRadioButton::toggled, finestra, [this] { scelto(); });
    classico_->setChecked(true);
    scelto();
}

void CaselleRepop::scelto()
{
    fraClassico_->setEnabled(classico_->isChecked());
    fraPercentuale_->setEnabled(!classico_->isChecked());
}

void CaselleRepop::Mostra(const Repop& r)
{
    MostraNumero(massimo_, r.massimo);
    for (QLineEdit* c : caselle_)
        c->clear();
    // MaxPercentuale marks the percentage rule. Stored pieces beyond the box count are ignored,
    // and missing ones leave their boxes empty because all boxes were cleared above.
    if (r.massimo == MaxPercentuale) {
        percentuale_->setChecked(true);
        const QStringList pezzi = r.percentuali;
        for (int i = 0; i < NumeroPercentuali && i < pezzi.size(); ++i)
            caselle_[size_t(i)]->setText(pezzi[i]);
    } else {
        classico_->setChecked(true);
    }
    scelto();
}

bool CaselleRepop::Controlla(QWidget* finestra, const QString& nonSalvato) const
{
    // Only the chosen option is checked: in classic mode the percentage boxes are not looked at.
    if (classico_->isChecked()) {
        const QString nome = QStringLiteral("Numero massimo");
        const std::optional<qint64> n = LeggiInteroDigitato(massimo_->text());
        if (!n)
            return RifiutaCampo(finestra, MessaggioNonNumero(massimo_->text(), nome), nonSalvato, massimo_);
        if (const QString errore = ControllaIntervallo(tabella_, u"Max", *n, nome); !errore.isEmpty())
            return RifiutaCampo(finestra, errore, nonSalvato, massimo_);
        return true;
    }
    for (int i = 0; i < NumeroPercentuali; ++i) {
        QLineEdit* c = caselle_[size_t(i)];
        const std::optional<double> p = LeggiDecimaleDigitato(c->text().trimmed());
        const QString nome = QStringLiteral("Percentuale %1").arg(i + 1);
        if (!p)
            return RifiutaCampo(finestra, MessaggioNonNumero(c->text(), nome), nonSalvato, c);
        if (*p < 0 || *p > 100)
            return RifiutaCampo(finestra,
                                QStringLiteral("Il valore %1 non e' valido per il campo \"%2\": sono ammesse "
                                               "percentuali da 0 a 100.")
                                    .arg(c->text(), nome),
                                nonSalvato, c);
    }
    return true;
}

Repop CaselleRepop::Leggi()
{
    QStringList testi;
    for (QLineEdit* c : caselle_) {
        // Empty boxes are left as they are; the others are rewritten with NormalizzaPercentuale's
        // form before being read.
        if (!c->text().trimmed().isEmpty())
            c->setText(NormalizzaPercentuale(c->text()));
        testi.append(c->text());
    }
    // The maximum is passed even in percentage mode; RepopDaCaselle chooses by the option flag.
    return RepopDaCaselle(percentuale_->isChecked(), Numero(massimo_), testi);
}

}  // namespace nolk
