// The vocabulary tables of the manuals, written from the program's own lists.
#include "documento.h"

#include "vocab/liste.h"

#include <variant>

namespace nolk::manuali {

namespace {

using Lista = std::variant<const ListaCodici& (*)(), const ListaBit& (*)()>;

// Pairs a name with the function that returns its list; which alternative the variant holds
// decides whether the table lists codes or bits.
struct Vocabolario_ {
    const char* nome;
    // Stores the function rather than the list, so a list is fetched only when its table is asked
    // for.
    Lista lista;
};

// Every list a builder meets in a window.
const Vocabolario_ vocabolari[] = {
    {"Settori", &Vocabolario::Settori},
    {"Direzioni", &Vocabolario::Direzioni},
    {"StatiPorta", &Vocabolario::StatiPorta},
    {"AzioniApertura", &Vocabolario::AzioniApertura},
    {"ProprietaStanza1", &Vocabolario::ProprietaStanza1},
    {"ProprietaStanza2", &Vocabolario::ProprietaStanza2},
    {"ProprietaTeletrasporto", &Vocabolario::ProprietaTeletrasporto},
    {"BitPorta", &Vocabolario::BitPorta},
    {"Posizioni", &Vocabolario::Posizioni},
    {"Sessi", &Vocabolario::Sessi},
    {"Allineamenti", &Vocabolario::Allineamenti},
    {"Classi", &Vocabolario::Classi},
    {"Razze", &Vocabolario::Razze},
    {"PosizioniEquipaggiamento", &Vocabolario::PosizioniEquipaggiamento},
    {"TipiBersaglio", &Vocabolario::TipiBersaglio},
    {"ProprietaMob1", &Vocabolario::ProprietaMob1},
    {"ProprietaMob2", &Vocabolario::ProprietaMob2},
    {"Alterazioni1", &Vocabolario::Alterazioni1},
    {"Alterazioni2", &Vocabolario::Alterazioni2},
    {"CategorieDanno", &Vocabolario::CategorieDanno},
    {"TipiOggetto", &Vocabolario::TipiOggetto},
    {"TipiDanno", &Vocabolario::TipiDanno},
    {"TipiTrappola", &Vocabolario::TipiTrappola},
    {"ApplicazioniComposti", &Vocabolario::ApplicazioniComposti},
    {"Liquidi", &Vocabolario::Liquidi},
    {"Metalli", &Vocabolario::Metalli},
    {"Lingue", &Vocabolario::Lingue},
    {"EffettiComposti", &Vocabolario::EffettiComposti},
    {"Modificatori", &Vocabolario::Modificatori},
    {"ProprietaOggetto1", &Vocabolario::ProprietaOggetto1},
    {"ProprietaOggetto2", &Vocabolario::ProprietaOggetto2},
    {"PosizioniIndossabili", &Vocabolario::PosizioniIndossabili},
    {"AttivazioniTrappola", &Vocabolario::AttivazioniTrappola},
    {"StatiContenitore", &Vocabolario::StatiContenitore},
    {"StatiLiquido", &Vocabolario::StatiLiquido},
    {"StatiCibo", &Vocabolario::StatiCibo},
    {"Difficolta", &Vocabolario::Difficolta},
};

// The blanks that pad some labels are dropped.
QString cella(const QString& testo)
{
    // Trimming comes before escaping, so a label made only of blanks ends up empty and is shown as
    // a dash instead of an empty cell.
    const QString r = EscapeMarkdown(testo.trimmed());
    return r.isEmpty() ? QStringLiteral("-") : r;
}

}  // namespace

// Scans the table for an exact name match and renders that list as a Markdown table; an unknown
// name returns an empty string, and with duplicate names only the first entry is used.
QString TabellaVocabolario(const QString& nome)
{
    for (const auto& v : vocabolari) {
        if (nome != QLatin1String(v.nome))
            continue;
        QString t;
        if (const auto* codici = std::get_if<const ListaCodici& (*)()>(&v.lista)) {
            t = QStringLiteral("| Codice | Voce |\n|---:|:---|\n");
            // Code lists give one row per entry, with the code right-aligned beside its label.
            for (const VoceCodice& voce : (*codici)().voci())
                t += QStringLiteral("| %1 | %2 |\n").arg(voce.codice).arg(cella(voce.etichetta));
        } else {
            // Any entry that is not a code list holds the bit-list function, so this std::get
            // matches the alternative the variant holds.
            const ListaBit& bit = std::get<const ListaBit& (*)()>(v.lista)();
            t = QStringLiteral("| Bit | Valore | Voce |\n|---:|---:|:---|\n");
            // Each bit index is shown with its mask: bit 3 gives 8. The shift is done on a 64-bit
            // value, so an index such as 40 still gives its mask rather than overflowing an int.
            for (int i = 0; i < bit.bits(); ++i)
                t += QStringLiteral("| %1 | %2 | %3 |\n").arg(i).arg(quint64(1) << i).arg(cella(bit.etichetta(i)));
        }
        return t;
    }
    return {};
}

}  // namespace nolk::manuali
