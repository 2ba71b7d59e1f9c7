#pragma once

// The fixed vocabularies of the MUD: every small number that a room, mob,
// object or zone stores in place of a word, with the Italian label the editor
// shows for it. The lists are immutable tables built on first use; every
// window, explanation and statistics screen reads its words from here so a
// label is spelled in exactly one place.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <initializer_list>
#include <utility>

namespace nolk {

// The label shown for a code or a bit outside its list, unless the list has
// a fallback of its own.
inline constexpr QStringView ValoreErrato = u"VALORE ERRATO";

// The label of a bit that exists in the server but must not be set by
// builders; the leading blank is part of it.
inline constexpr QStringView EtichettaRiservata = u" *** riservato ***";

struct VoceCodice {
    int codice;
    QString etichetta;
};

// A code list: one label per code. Codes run from 0 upward unless the list
// was built from explicit pairs (trap types, opening actions, target kinds).
class ListaCodici {
public:
    // Consecutive codes from 0, in the order given.
    ListaCodici(std::initializer_list<const char*> etichette, QStringView fallback = ValoreErrato);
    // Explicit codes, kept in the order given: that order is the one the
    // pickers and option buttons show.
    ListaCodici(std::initializer_list<std::pair<int, const char*>> voci, QStringView fallback = ValoreErrato);

    // The label of a code, or the fallback when the list has no such code.
    // Takes a 64-bit code because stored values come straight from 64-bit
    // columns and must not wrap into a valid code.
    QString etichetta(qint64 codice) const;
    int conta() const { return int(m_voci.size()); }
    const QVector<VoceCodice>& voci() const { return m_voci; }
    const QString& fallback() const { return m_fallback; }
    // Index in voci() of the entry with that code, or -1.
    int posizione(qint64 codice) const;

private:
    QVector<VoceCodice> m_voci;
    QString m_fallback;
};

// A bit list: entry i names bit i (value 2 to the power i) of a flag word.
class ListaBit {
public:
    explicit ListaBit(std::initializer_list<const char*> etichette);

    // The label of a bit, "VALORE ERRATO" for a position outside the list.
    QString etichetta(int bit) const;
    int bits() const { return int(m_etichette.size()); }
    // True for a bit that builders must not set; the flag picker warns when
    // one is ticked.
    bool riservato(int bit) const;
    const QStringList& etichette() const { return m_etichette; }

private:
    QStringList m_etichette;
};

// Bits with a meaning of their own elsewhere in the editor.
inline constexpr int BitStanzaTunnel = 8;          // room flags, set 1
inline constexpr int BitOggettoMetallico = 2;      // object flags, set 1
inline constexpr int BitPosizioneLanciabile = 15;  // wear positions

// The door reset state that is never stored: no Zona_Door row means the
// reset leaves the door as it finds it.
inline constexpr int StatoPortaIndifferente = 3;

namespace Vocabolario {

// Rooms and exits.
const ListaCodici& Settori();
const ListaCodici& Direzioni();
const ListaCodici& StatiPorta();
const ListaCodici& AzioniApertura();  // an unknown code reads as code 0
const ListaBit& ProprietaStanza1();
const ListaBit& ProprietaStanza2();
const ListaBit& ProprietaTeletrasporto();
const ListaBit& BitPorta();

// Mobs.
const ListaCodici& Posizioni();
const ListaCodici& Sessi();
const ListaCodici& LettereSesso();  // fallback "ERR"
const ListaCodici& Allineamenti();
const ListaCodici& Classi();
const ListaCodici& Razze();
const ListaCodici& PosizioniEquipaggiamento();  // EqPos 0..21
const ListaCodici& TipiBersaglio();             // hate and fear kinds 1..8
const ListaBit& ProprietaMob1();
const ListaBit& ProprietaMob2();
const ListaBit& Alterazioni1();
const ListaBit& Alterazioni2();
const ListaBit& CategorieDanno();

// Objects.
const ListaCodici& TipiOggetto();
const ListaCodici& TipiDanno();
const ListaCodici& TipiTrappola();
const ListaCodici& AttivazioniTrappolaBreve();
const ListaCodici& ApplicazioniComposti();
const ListaCodici& Liquidi();
const ListaCodici& Metalli();  // fallback "TIPO ERRATO"
const ListaCodici& Lingue();
const ListaCodici& EffettiComposti();
const ListaCodici& Modificatori();
const ListaBit& ProprietaOggetto1();
const ListaBit& ProprietaOggetto2();
const ListaBit& PosizioniIndossabili();
const ListaBit& AttivazioniTrappola();
const ListaBit& StatiContenitore();
const ListaBit& StatiLiquido();
const ListaBit& StatiCibo();

// Zones.
const ListaCodici& Difficolta();

// The opposite of a direction (north/south, east/west, up/down); -1 for a
// code that is no direction.
int DirezioneOpposta(int dir);
// The letter on the exit button of a direction; empty for a code that is no
// direction.
QString LetteraDirezione(int dir);

// The fixed lists that the flag and list picker offers under a list id,
// compared without regard to case. nullptr when the id names no list of that
// kind (the picker's lists of records and the shop lists are built there).
const ListaBit* ListaBitPerId(const QString& idLista);
const ListaCodici* ListaCodiciPerId(const QString& idLista);

}  // namespace Vocabolario

}  // namespace nolk
