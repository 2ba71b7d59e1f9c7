#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

namespace Ui {
class frmSelezionaFile;
}

namespace nolk {

// The program's own file chooser of the world file export and import: a
// drive list (the mounted volumes), a folder list, a file list filtered by a
// pattern, a name box and, for the export only, the "Esporta tutte le zone"
// box. It opens and checks nothing itself. The caller prepares it, runs it
// through the dialog service and reads its state afterwards; an empty name
// box then means that the user cancelled.
//
// Set the folder before the name: a change of folder puts the pattern into
// the name box.
class frmSelezionaFile : public QDialog {
    Q_OBJECT
public:
    // The mode of the export in Text2; any other text is the import's.
    static inline const QString ModalitaEsportazione = QStringLiteral("E");

    explicit frmSelezionaFile(QWidget* parent = nullptr);
    ~frmSelezionaFile() override;

    Ui::frmSelezionaFile* ui() const { return ui_.get(); }

    // --- what the caller prepares ---
    // Drive1 on the volume that holds the folder, Dir1 on the folder. False,
    // with the lists unchanged, when the folder cannot be read.
    bool impostaCartella(const QString& cartella);
    // The file list's pattern ("*.stn"; several separated by ";").
    void impostaSchema(const QString& schema);
    // The name box, Text1.
    void impostaNome(const QString& nome);
    // Text2: ModalitaEsportazione for the export.
    void impostaModalita(const QString& modalita);
    // ChkAll and LblAll: shown, enabled and unticked, or hidden and disabled.
    void mostraTutteLeZone(bool mostra);
    // Enables or disables ChkAll and LblAll, leaving their tick alone.
    void abilitaTutteLeZone(bool abilita);

    // --- what the caller reads back ---
    QString unita() const;  // the root of the volume chosen in Drive1
    QString cartella() const;
    QString schema() const { return schema_; }
    QString fileSelezionato() const;  // the entry selected in File1, "" when none
    QString nome() const;             // Text1
    // The selected file or, when none is selected, the name box.
    QString scelta() const;
    bool tutteLeZone() const;

public slots:
    void SelOk_Click();
    void SelAnn_Click();

protected:
    // Closing the window any other way is a cancellation too.
    void reject() override;

private:
    void Drive1_Change(int indice);
    void Dir1_Change();
    void Dir1_Apri(int riga);
    void Text1_Change(const QString& testo);
    void File1_Click();
    void ChkAll_Click(bool spuntato);
    void caricaUnita();
    void caricaCartelle();
    void caricaFile();

    std::unique_ptr<Ui::frmSelezionaFile> ui_;
    QString cartella_;
    QString schema_;
    int unitaCorrente_ = -1;
    QHash<QString, QString> cartellaPerUnita_;  // the current folder of each volume
};

}  // namespace nolk
