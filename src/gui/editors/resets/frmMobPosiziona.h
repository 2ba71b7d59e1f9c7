#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class frmMobPosiziona;
}

namespace nolk {

class Database;

// Places a mob in the room on screen in the room editor and equips it,
// fills its inventory and sets its hates and fears; in the second mode it
// edits a mob load already stored. The load row is written at each
// confirmation, so what was confirmed stays even when the screen is
// cancelled, and the room editor lists it.
class frmMobPosiziona : public QDialog {
    Q_OBJECT
public:
    enum class Modo {
        Posiziona,  // a new load, chosen among the zone's or all mobs
        Modifica    // a stored load: the placed mob alone
    };
    explicit frmMobPosiziona(QWidget* parent = nullptr, Modo modo = Modo::Posiziona);
    ~frmMobPosiziona() override;

    // The room and zone on screen in the room editor: where the load goes.
    void Prepara(qint64 stanza, qint64 zona);
    // Placed-mob mode: shows the stored load and stores it once, as a
    // double click does; false when it is gone.
    bool ApriCaricamento(qint64 id);
    std::optional<qint64> IdCaricamento() const { return id_; }

public slots:
    void LblSalva_Click();
    void LblAllMOB_Click();
    void LblMaxAsk_Click();
    void LblMaxAll_Click();
    void LblWear_Click(int posizione);
    void LblInv_Click();
    void LstInv_DblClick();
    void LblFear_Click();
    void LblElimina_Click();
    void CmdOK_Click();
    void CmdAnnulla_Click();

private:
    // The screen as it is once its load is stored: the mob named, its
    // equipment, inventory and hates shown, OK and delete enabled.
    void mostraConfermato(Database& db, qint64 mob);
    bool conferma();
    bool confermato(const QString& messaggio);
    void mobScelto();
    void riempiMob(Database& db);
    void aggiorna(Database& db);
    void aggiornaEquipaggiamento(Database& db);
    void aggiornaInventario(Database& db);
    void aggiornaOdio(Database& db);
    void rileggi();
    void apriOggetto(int codice, std::optional<qint64> id, int bit);
    QString lettera() const;

    std::unique_ptr<Ui::frmMobPosiziona> ui_;
    Modo modo_;
    std::array<QPushButton*, 22> slot_{};
    std::array<std::optional<qint64>, 22> idSlot_{};
    qint64 stanza_ = 0;
    qint64 zona_ = 0;
    std::optional<qint64> id_;
    std::optional<qint64> mobCaricato_;
    bool tutteLeZone_ = false;
};

}  // namespace nolk
