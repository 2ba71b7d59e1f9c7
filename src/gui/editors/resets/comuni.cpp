#include "editors/resets/comuni.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/controlli.h"
#include "store/database.h"

#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

namespace nolk {

void ColoraSfondo(QWidget* w, const QColor& colore)
{
    QPalette p = w->palette();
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

bool EliminaEChiudi(QDialog* finestra, const QString& domanda, const QString& titolo,
                    const std::function<void(Database&)>& elimina)
{
    if (dialoghi().messaggio(finestra, domanda, titolo, Icona::Domanda, Pulsanti::SiNo, Risposta::No) != Risposta::Si)
        return false;
    try {
        Database db(impostazioni().PercorsoDB);
        elimina(db);
        db.commit();
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
        return false;
    }
    finestra->accept();
    return true;
}

void CaselleRepop::Trova(QWidget* finestra)
{
    classico_ = finestra->findChild<QRadioButton*>(QStringLiteral("optClassico"));
    percentuale_ = finestra->findChild<QRadioButton*>(QStringLiteral("optPercentuale"));
    fraClassico_ = finestra->findChild<QWidget*>(QStringLiteral("fraClassico"));
    fraPercentuale_ = finestra->findChild<QWidget*>(QStringLiteral("fraPercentuale"));
    massimo_ = finestra->findChild<QLineEdit*>(QStringLiteral("TxtMax"));
    for (int i = 0; i < NumeroPercentuali; ++i)
        caselle_[size_t(i)] = finestra->findChild<QLineEdit*>(QStringLiteral("TxtPrcnt_%1").arg(i));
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

Repop CaselleRepop::Leggi()
{
    QStringList testi;
    for (QLineEdit* c : caselle_) {
        if (!c->text().trimmed().isEmpty())
            c->setText(NormalizzaPercentuale(c->text()));
        testi.append(c->text());
    }
    return RepopDaCaselle(percentuale_->isChecked(), Numero(massimo_), testi);
}

}  // namespace nolk
