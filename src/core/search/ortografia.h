#pragma once

// Italian spelling: Hunspell with the system's it_IT dictionary, the
// builder's personal word list and the words he chose to ignore. The words
// checked are those a player reads: colour codes take no room, numbers and
// the zone's own keywords (names of its mobs, objects and extra
// descriptions) are not checked, an elision ("dell'acqua") is checked whole
// and the old way of writing an accent ("citta'", "e'") is read as the
// accent.

#include "store/database.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

class Hunspell;

namespace nolk {

struct Rilievo;

// The personal word list of the workspace `percorsoDb`: a text file beside
// it, one word a line, shared by both editions since they share the
// workspace.
QString PercorsoDizionarioPersonale(const QString& percorsoDb);

class Ortografia {
public:
    // Loads the Italian dictionary from `cartelle` (the system's folders when
    // empty) and the personal list at `dizionarioPersonale` (none when empty).
    explicit Ortografia(const QString& dizionarioPersonale = {}, const QStringList& cartelle = {});
    ~Ortografia();
    Ortografia(const Ortografia&) = delete;
    Ortografia& operator=(const Ortografia&) = delete;

    // False when no Italian dictionary was found: every word is then taken.
    bool disponibile() const { return hunspell_ != nullptr; }
    const QString& dizionarioPersonale() const { return personale_; }

    // Whether the word (as written, an elision or an accent written "a'"
    // included) is Italian, personal or ignored.
    bool corretta(const QString& parola) const;
    // What the dictionary would write instead, best first.
    QStringList suggerimenti(const QString& parola) const;
    // Taken for as long as this object lives.
    void ignora(const QString& parola);
    // Added to the personal list for good; the message when the file could
    // not be written.
    std::optional<QString> aggiungi(const QString& parola);

private:
    bool controlla(const QString& parola) const;

    std::unique_ptr<Hunspell> hunspell_;
    QString personale_;
    QSet<QString> accettate_;  // personal and ignored words, folded
};

// A word a spelling check does not know, and where it stands.
struct ParolaSconosciuta {
    qsizetype inizio = 0;
    qsizetype fine = 0;
    QString parola;  // as the player reads it, without colour codes
    friend bool operator==(const ParolaSconosciuta&, const ParolaSconosciuta&) = default;
};

// The words of `testo` the dictionary does not know, skipping numbers and
// the folded `paroleZona`.
QList<ParolaSconosciuta> ParoleSconosciute(const Ortografia& ortografia, QStringView testo,
                                           const QSet<QString>& paroleZona = {});

// The folded keywords of zone `zona`: of its mobs, objects, and the extra
// descriptions and exits of its rooms and objects.
QSet<QString> ParoleChiaveZona(Database& db, qint64 zona);

// The `ortografia` findings of zone `zona` (or of every zone): one per
// element whose texts hold unknown words, listing them.
QList<Rilievo> RilieviOrtografia(Database& db, std::optional<qint64> zona, const Ortografia& ortografia);

}  // namespace nolk
