// The reset simulator's rules. They are the program's own reading of the
// reset rows, stated for builders in the manual's chapter on the simulator:
//
// - The zone is alone in the world: only what its own resets load is
//   counted, and a "world" maximum is checked against that count.
// - A reset runs the mob loads in stored order, each followed by what the mob
//   is given, then the object loads with their contents.
// - A mob load loads its mob when fewer copies of the mob than its maximum
//   are in the world. What the mob wears and carries is given only to the
//   mob just loaded; a mob that stayed from an earlier reset is not refitted.
// - An object load in a room loads when the room holds, on its floor, fewer
//   copies than its room maximum and, for a classic rule, the world holds
//   fewer than its maximum; for a percentage rule, with the chance of the
//   next copy: the world holds n copies, the (n+1)-th percentage decides, the
//   last one for every further copy.
// - Contents go into the container the load put in at this reset; when it
//   put none, into the copy it put earlier if that still lies in the room
//   (a chest is refilled). Contents of a container a mob was given go in only
//   when the container itself was given at this reset. A content loads by
//   its own rule against the world count, like a worn or carried object.
// - Between two resets every mob is killed with the chance "uccisioni"; its
//   killers take what it wore and carried. Every object lying in a room or in
//   a container lying there is taken with the chance "prelievo", unless it
//   cannot be picked up; a container taken goes with what it holds. What
//   players take leaves the count.
// - A zone whose reset mode is "never" is loaded at the first moment only;
//   "only when empty" is played as "always", since no players are in it.

#include "simulation/simulazione.h"

#include <algorithm>
#include <unordered_map>

namespace nolk {

int ResetInUnGiorno(qint64 minutiReset)
{
    if (minutiReset <= 0)
        return 48;
    return static_cast<int>(std::max<qint64>(1, 1440 / minutiReset));
}

namespace {

// xoshiro256** with its state filled by splitmix64: small, fast, and the same
// sequence everywhere, which std::mt19937 with a standard distribution is
// not (distributions differ between libraries).
class Generatore {
public:
    Generatore(quint64 seme, quint64 prova)
    {
        quint64 x = seme ^ (prova * 0xD1B54A32D192ED03ULL);
        for (quint64& s : s_)
            s = splitmix(x);
    }
    quint64 prossimo()
    {
        const quint64 risultato = ruota(s_[1] * 5, 7) * 9;
        const quint64 t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = ruota(s_[3], 45);
        return risultato;
    }
    // True with the chance `percento` (0..100). The certain and the
    // impossible cases draw nothing.
    bool esito(double percento)
    {
        if (percento <= 0)
            return false;
        if (percento >= 100)
            return true;
        return static_cast<double>(prossimo() >> 11) * (100.0 / 9007199254740992.0) < percento;
    }

private:
    static quint64 ruota(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    static quint64 splitmix(quint64& x)
    {
        quint64 z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    quint64 s_[4];
};

// The rows with vnums turned into small indices, so that a run touches only
// flat arrays.
struct Regola {
    qint64 massimo = 1;
    int inizio = 0;  // first percentage in Modello::percentuali
    int quante = 0;
};
struct Cont {
    int tipo;
    Regola regola;
};
struct SuMob {
    int tipo;
    bool equipaggiato;
    qint64 posizione;
    Regola regola;
    int primoContenuto, fineContenuti;
};
struct LoadMob {
    qint64 id;
    int tipo;
    int stanza;
    qint64 massimo;
    int primoOggetto, fineOggetti;
};
struct LoadOgg {
    int tipo;
    int stanza;
    qint64 maxStanza;
    Regola regola;
    int primoContenuto, fineContenuti;
};

struct Modello {
    std::vector<qint64> vnumMob, vnumOggetti, stanze;
    std::vector<char> fisso;  // per object kind
    std::vector<double> percentuali;
    std::vector<Cont> contenuti;
    std::vector<SuMob> suMob;
    std::vector<LoadMob> caricamentiMob;
    std::vector<LoadOgg> caricamentiOggetti;
    std::vector<qint64> limiteMondoMob, limiteMondoOggetti, limiteStanzaOggetti;
    bool unaVolta = false;  // reset mode "never"

    explicit Modello(const ResetZona& r)
    {
        std::unordered_map<qint64, int> mob, oggetti, stanza;
        auto indice = [](std::unordered_map<qint64, int>& mappa, std::vector<qint64>& elenco, qint64 vnum) {
            const auto [it, nuovo] = mappa.try_emplace(vnum, static_cast<int>(elenco.size()));
            if (nuovo)
                elenco.push_back(vnum);
            return it->second;
        };
        auto limite = [](std::vector<qint64>& limiti, int tipo, qint64 valore) {
            if (limiti.size() <= static_cast<size_t>(tipo))
                limiti.resize(tipo + 1, 0);
            if (valore > 0 && (limiti[tipo] == 0 || valore < limiti[tipo]))
                limiti[tipo] = valore;
        };
        auto regola = [&](const RegolaSimulata& rs, int tipo) {
            Regola g;
            g.massimo = rs.massimo;
            g.inizio = static_cast<int>(percentuali.size());
            g.quante = static_cast<int>(rs.percentuali.size());
            percentuali.insert(percentuali.end(), rs.percentuali.begin(), rs.percentuali.end());
            limite(limiteMondoOggetti, tipo, rs.perPercentuale() ? 0 : rs.massimo);
            return g;
        };
        auto aggiungiContenuti = [&](const std::vector<ContenutoSimulato>& elenco) {
            for (const ContenutoSimulato& c : elenco) {
                const int tipo = indice(oggetti, vnumOggetti, c.oggetto);
                contenuti.push_back({tipo, regola(c.repop, tipo)});
            }
        };
        for (const CaricoMobSimulato& m : r.mob) {
            LoadMob l{m.id, indice(mob, vnumMob, m.mob), indice(stanza, stanze, m.stanza), m.massimo, 0, 0};
            limite(limiteMondoMob, l.tipo, m.massimo);
            l.primoOggetto = static_cast<int>(suMob.size());
            for (const OggettoSuMobSimulato& o : m.oggetti) {
                const int tipo = indice(oggetti, vnumOggetti, o.oggetto);
                SuMob s{tipo, o.equipaggiato, o.posizione, regola(o.repop, tipo), 0, 0};
                s.primoContenuto = static_cast<int>(contenuti.size());
                aggiungiContenuti(o.contenuti);
                s.fineContenuti = static_cast<int>(contenuti.size());
                suMob.push_back(s);
            }
            l.fineOggetti = static_cast<int>(suMob.size());
            caricamentiMob.push_back(l);
        }
        for (const CaricoOggettoSimulato& o : r.oggetti) {
            const int tipo = indice(oggetti, vnumOggetti, o.oggetto);
            LoadOgg l{tipo, indice(stanza, stanze, o.stanza), o.maxStanza, regola(o.repop, tipo), 0, 0};
            limite(limiteStanzaOggetti, tipo, o.maxStanza);
            l.primoContenuto = static_cast<int>(contenuti.size());
            aggiungiContenuti(o.contenuti);
            l.fineContenuti = static_cast<int>(contenuti.size());
            caricamentiOggetti.push_back(l);
        }
        limiteMondoMob.resize(vnumMob.size(), 0);
        limiteMondoOggetti.resize(vnumOggetti.size(), 0);
        limiteStanzaOggetti.resize(vnumOggetti.size(), 0);
        fisso.assign(vnumOggetti.size(), 0);
        for (qint64 v : r.fissi)
            if (const auto it = oggetti.find(v); it != oggetti.end())
                fisso[it->second] = 1;
        unaVolta = r.modalita == ResetMai;
    }
};

// A copy in the game. `mob` and `contenitore` are indices into the run's
// arrays (-1 for none); an object lies on the floor when it has neither.
struct MobVivo {
    int tipo;
    int stanza;
    int caricamento;
    bool vivo;
};
struct OggettoVivo {
    int tipo;
    int stanza;
    int mob;
    int contenitore;
    int suMob;  // index of the row that gave it to a mob, -1 otherwise
    bool vivo;
    bool perTerra() const { return mob < 0 && contenitore < 0; }
};

// One run of the zone.
class Partita {
public:
    Partita(const Modello& m, Generatore g)
        : m_(m),
          g_(g),
          contaMob_(m.vnumMob.size(), 0),
          contaOggetti_(m.vnumOggetti.size(), 0),
          pavimento_(m.vnumOggetti.size() * m.stanze.size(), 0),
          ultimo_(m.caricamentiOggetti.size(), -1),
          entratiMob_(m.vnumMob.size(), 0),
          entratiOggetti_(m.vnumOggetti.size(), 0)
    {
    }

    void reset()
    {
        for (int c = 0; c < static_cast<int>(m_.caricamentiMob.size()); ++c) {
            const LoadMob& l = m_.caricamentiMob[c];
            if (contaMob_[l.tipo] >= l.massimo)
                continue;
            const int indiceMob = static_cast<int>(mob_.size());
            mob_.push_back({l.tipo, l.stanza, c, true});
            ++contaMob_[l.tipo];
            ++entratiMob_[l.tipo];
            for (int s = l.primoOggetto; s < l.fineOggetti; ++s) {
                const SuMob& r = m_.suMob[s];
                if (!consenti(r.regola, r.tipo))
                    continue;
                const int dato = nuovo(r.tipo, l.stanza, indiceMob, -1, s);
                riempi(dato, r.primoContenuto, r.fineContenuti);
            }
        }
        const int numeroStanze = static_cast<int>(m_.stanze.size());
        for (size_t c = 0; c < m_.caricamentiOggetti.size(); ++c) {
            const LoadOgg& l = m_.caricamentiOggetti[c];
            int& suPavimento = pavimento_[l.tipo * numeroStanze + l.stanza];
            if (suPavimento < l.maxStanza && consenti(l.regola, l.tipo)) {
                ultimo_[c] = nuovo(l.tipo, l.stanza, -1, -1, -1);
                ++suPavimento;
            }
            if (ultimo_[c] >= 0)
                riempi(ultimo_[c], l.primoContenuto, l.fineContenuti);
        }
    }

    // What players do between two resets.
    void giocatori(int prelievo, int uccisioni)
    {
        if (prelievo <= 0 && uccisioni <= 0)
            return;
        if (uccisioni > 0)
            for (MobVivo& mv : mob_)
                if (g_.esito(uccisioni)) {
                    mv.vivo = false;
                    --contaMob_[mv.tipo];
                }
        // A container always precedes what it holds, so one pass in order
        // sees a container's fate before its contents'.
        for (OggettoVivo& o : oggetti_) {
            bool via;
            if (o.mob >= 0)
                via = !mob_[o.mob].vivo;
            else if (o.contenitore >= 0) {
                const OggettoVivo& c = oggetti_[o.contenitore];
                via = !c.vivo || (c.perTerra() && !m_.fisso[o.tipo] && g_.esito(prelievo));
            } else
                via = !m_.fisso[o.tipo] && g_.esito(prelievo);
            if (via) {
                o.vivo = false;
                --contaOggetti_[o.tipo];
                if (o.perTerra())
                    --pavimento_[o.tipo * m_.stanze.size() + o.stanza];
            }
        }
        compatta();
    }

    const std::vector<int>& contaMob() const { return contaMob_; }
    const std::vector<int>& contaOggetti() const { return contaOggetti_; }
    const std::vector<int>& entratiMob() const { return entratiMob_; }
    const std::vector<int>& entratiOggetti() const { return entratiOggetti_; }
    const std::vector<MobVivo>& mob() const { return mob_; }
    const std::vector<OggettoVivo>& oggetti() const { return oggetti_; }

private:
    bool consenti(const Regola& r, int tipo)
    {
        const int copie = contaOggetti_[tipo];
        if (r.quante == 0)
            return copie < r.massimo;
        return g_.esito(m_.percentuali[r.inizio + std::min(copie, r.quante - 1)]);
    }

    int nuovo(int tipo, int stanza, int mob, int contenitore, int suMob)
    {
        oggetti_.push_back({tipo, stanza, mob, contenitore, suMob, true});
        ++contaOggetti_[tipo];
        ++entratiOggetti_[tipo];
        return static_cast<int>(oggetti_.size()) - 1;
    }

    void riempi(int contenitore, int primo, int fine)
    {
        const int stanza = oggetti_[contenitore].stanza;
        for (int i = primo; i < fine; ++i) {
            const Cont& c = m_.contenuti[i];
            if (consenti(c.regola, c.tipo))
                nuovo(c.tipo, stanza, -1, contenitore, -1);
        }
    }

    // Drops what left the game, renumbering the references to what stays.
    void compatta()
    {
        nuoviMob_.assign(mob_.size(), -1);
        int n = 0;
        for (size_t i = 0; i < mob_.size(); ++i)
            if (mob_[i].vivo) {
                nuoviMob_[i] = n;
                mob_[n++] = mob_[i];
            }
        mob_.resize(n);
        nuoviOggetti_.assign(oggetti_.size(), -1);
        n = 0;
        for (size_t i = 0; i < oggetti_.size(); ++i) {
            if (!oggetti_[i].vivo)
                continue;
            OggettoVivo o = oggetti_[i];
            if (o.mob >= 0)
                o.mob = nuoviMob_[o.mob];
            if (o.contenitore >= 0)
                o.contenitore = nuoviOggetti_[o.contenitore];
            nuoviOggetti_[i] = n;
            oggetti_[n++] = o;
        }
        oggetti_.resize(n);
        for (int& u : ultimo_)
            if (u >= 0)
                u = nuoviOggetti_[u];
    }

    const Modello& m_;
    Generatore g_;
    std::vector<int> contaMob_, contaOggetti_;
    std::vector<int> pavimento_;  // floor copies by kind and room
    std::vector<int> ultimo_;     // per room load: the copy it last put in, if still there
    std::vector<int> entratiMob_, entratiOggetti_;
    std::vector<MobVivo> mob_;
    std::vector<OggettoVivo> oggetti_;
    std::vector<int> nuoviMob_, nuoviOggetti_;
};

// Sums over the runs for one kind of element.
struct Somme {
    std::vector<double> conta, stanza, entrati;
    std::vector<qint64> massimo, massimoStanza;
    std::vector<double> andamento;  // reset-major: [reset * tipi + tipo]
    Somme(size_t tipi, int reset)
        : conta(tipi, 0),
          stanza(tipi, 0),
          entrati(tipi, 0),
          massimo(tipi, 0),
          massimoStanza(tipi, 0),
          andamento(tipi * reset, 0)
    {
    }
};

// The count of each kind in its fullest room, taken through a scratch grid
// that is left zeroed again.
template <typename Copie>
void AggiungiFineProva(const Copie& copie, const std::vector<int>& conta, const std::vector<int>& entrati,
                       std::vector<int>& griglia, std::vector<int>& piena, size_t numeroStanze, Somme& s)
{
    std::fill(piena.begin(), piena.end(), 0);
    for (const auto& c : copie) {
        int& cella = griglia[c.tipo * numeroStanze + c.stanza];
        piena[c.tipo] = std::max(piena[c.tipo], ++cella);
    }
    for (const auto& c : copie)
        griglia[c.tipo * numeroStanze + c.stanza] = 0;
    for (size_t t = 0; t < conta.size(); ++t) {
        s.conta[t] += conta[t];
        s.massimo[t] = std::max<qint64>(s.massimo[t], conta[t]);
        s.stanza[t] += piena[t];
        s.massimoStanza[t] = std::max<qint64>(s.massimoStanza[t], piena[t]);
        s.entrati[t] += entrati[t];
    }
}

void AggiungiMomento(const std::vector<int>& conta, int reset, Somme& s)
{
    double* riga = s.andamento.data() + static_cast<size_t>(reset) * conta.size();
    for (size_t t = 0; t < conta.size(); ++t)
        riga[t] += conta[t];
}

void Risultati(TipoSimulato tipo, const std::vector<qint64>& vnum, const Somme& s,
               const std::vector<qint64>& limiteMondo, const std::vector<qint64>* limiteStanza, int reset, int prove,
               std::vector<EsitoElemento>& esito)
{
    const double d = prove > 0 ? prove : 1;
    std::vector<EsitoElemento> elementi;
    for (size_t t = 0; t < vnum.size(); ++t) {
        EsitoElemento e;
        e.tipo = tipo;
        e.vnum = vnum[t];
        e.media = s.conta[t] / d;
        e.massimo = s.massimo[t];
        e.mediaStanza = s.stanza[t] / d;
        e.massimoStanza = s.massimoStanza[t];
        e.entrati = s.entrati[t] / d;
        e.andamento.resize(reset);
        for (int k = 0; k < reset; ++k)
            e.andamento[k] = s.andamento[static_cast<size_t>(k) * vnum.size() + t] / d;
        e.limiteMondo = limiteMondo[t];
        e.limiteStanza = limiteStanza ? (*limiteStanza)[t] : 0;
        elementi.push_back(std::move(e));
    }
    std::sort(elementi.begin(), elementi.end(),
              [](const EsitoElemento& a, const EsitoElemento& b) { return a.vnum < b.vnum; });
    esito.insert(esito.end(), std::make_move_iterator(elementi.begin()), std::make_move_iterator(elementi.end()));
}

}  // namespace

EsitoSimulazione SimulaReset(const ResetZona& reset, const ParametriSimulazione& p)
{
    const Modello m(reset);
    EsitoSimulazione esito;
    esito.reset = std::max(1, p.reset);
    const size_t numeroStanze = std::max<size_t>(1, m.stanze.size());
    Somme mob(m.vnumMob.size(), esito.reset), oggetti(m.vnumOggetti.size(), esito.reset);
    std::vector<int> grigliaMob(m.vnumMob.size() * numeroStanze, 0), pienaMob(m.vnumMob.size(), 0);
    std::vector<int> grigliaOggetti(m.vnumOggetti.size() * numeroStanze, 0), pienaOggetti(m.vnumOggetti.size(), 0);
    const int prelievo = std::clamp(p.prelievo, 0, 100);
    const int uccisioni = std::clamp(p.uccisioni, 0, 100);
    for (int prova = 0; prova < std::max(0, p.prove); ++prova) {
        Partita partita(m, Generatore(p.seme, static_cast<quint64>(prova)));
        for (int k = 0; k < esito.reset; ++k) {
            if (k > 0)
                partita.giocatori(prelievo, uccisioni);
            if (k == 0 || !m.unaVolta)
                partita.reset();
            AggiungiMomento(partita.contaMob(), k, mob);
            AggiungiMomento(partita.contaOggetti(), k, oggetti);
        }
        AggiungiFineProva(partita.mob(), partita.contaMob(), partita.entratiMob(), grigliaMob, pienaMob, numeroStanze,
                          mob);
        AggiungiFineProva(partita.oggetti(), partita.contaOggetti(), partita.entratiOggetti(), grigliaOggetti,
                          pienaOggetti, numeroStanze, oggetti);
        esito.prove = prova + 1;
        if (p.avanzamento && !p.avanzamento(esito.prove)) {
            esito.interrotta = esito.prove < p.prove;
            break;
        }
    }
    Risultati(TipoSimulato::Mob, m.vnumMob, mob, m.limiteMondoMob, nullptr, esito.reset, esito.prove, esito.elementi);
    Risultati(TipoSimulato::Oggetto, m.vnumOggetti, oggetti, m.limiteMondoOggetti, &m.limiteStanzaOggetti, esito.reset,
              esito.prove, esito.elementi);
    return esito;
}

std::vector<StanzaCaricata> PrimoReset(const ResetZona& reset, quint64 seme)
{
    const Modello m(reset);
    Partita partita(m, Generatore(seme, 0));
    partita.reset();
    const std::vector<MobVivo>& mob = partita.mob();
    const std::vector<OggettoVivo>& oggetti = partita.oggetti();

    // What each copy holds, in load order; then the copies are built from
    // the innermost out, which load order makes a backward pass.
    std::vector<std::vector<int>> figli(oggetti.size()), portati(mob.size());
    std::vector<int> perTerra;
    for (int i = 0; i < static_cast<int>(oggetti.size()); ++i) {
        const OggettoVivo& o = oggetti[i];
        if (o.contenitore >= 0)
            figli[o.contenitore].push_back(i);
        else if (o.mob >= 0)
            portati[o.mob].push_back(i);
        else
            perTerra.push_back(i);
    }
    auto costruisci = [&](auto&& se, int i) -> OggettoCaricato {
        const OggettoVivo& o = oggetti[i];
        OggettoCaricato c;
        c.oggetto = m.vnumOggetti[o.tipo];
        if (o.suMob >= 0) {
            c.equipaggiato = m.suMob[o.suMob].equipaggiato;
            c.posizione = c.equipaggiato ? m.suMob[o.suMob].posizione : 0;
        }
        for (int f : figli[i])
            c.contenuto.push_back(se(se, f));
        return c;
    };

    std::vector<StanzaCaricata> stanze(m.stanze.size());
    for (size_t s = 0; s < stanze.size(); ++s)
        stanze[s].stanza = m.stanze[s];
    for (size_t i = 0; i < mob.size(); ++i) {
        MobCaricato mc;
        mc.mob = m.vnumMob[mob[i].tipo];
        mc.caricamento = m.caricamentiMob[mob[i].caricamento].id;
        for (int o : portati[i])
            mc.oggetti.push_back(costruisci(costruisci, o));
        stanze[mob[i].stanza].mob.push_back(std::move(mc));
    }
    for (int o : perTerra)
        stanze[oggetti[o].stanza].oggetti.push_back(costruisci(costruisci, o));
    std::erase_if(stanze, [](const StanzaCaricata& s) { return s.mob.empty() && s.oggetti.empty(); });
    std::sort(stanze.begin(), stanze.end(),
              [](const StanzaCaricata& a, const StanzaCaricata& b) { return a.stanza < b.stanza; });
    return stanze;
}

}  // namespace nolk
