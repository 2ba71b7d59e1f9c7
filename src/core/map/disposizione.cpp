#include "map/disposizione.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace nolk {

namespace {

Cella somma(const Cella& a, const Cella& b)
{
    return {a.x + b.x, a.y + b.y, a.livello + b.livello};
}

Cella differenza(const Cella& a, const Cella& b)
{
    return {a.x - b.x, a.y - b.y, a.livello - b.livello};
}

struct HashCella {
    size_t operator()(const Cella& c) const noexcept
    {
        size_t h = std::hash<int>()(c.x);
        h = h * 1000003u ^ std::hash<int>()(c.y);
        return h * 1000003u ^ std::hash<int>()(c.livello);
    }
};

// Where a neighbour lies from a room: its index and the step to its cell.
struct Vicino {
    int stanza;
    Cella passo;
    int direzione;  // of the step
    bool propria;   // the room's own exit, not one that leads to it
};

// One grid being filled: which room holds which cell.
class Griglia {
public:
    explicit Griglia(size_t stanze) : posizione_(stanze) {}

    bool libera(const Cella& c) const { return !occupate_.contains(c); }
    bool posta(int stanza) const { return posizione_[size_t(stanza)].has_value(); }
    const Cella& cella(int stanza) const { return *posizione_[size_t(stanza)]; }
    void metti(int stanza, const Cella& c)
    {
        posizione_[size_t(stanza)] = c;
        occupate_.emplace(c, stanza);
    }

    // The free cell nearest to `c` on its level, searched ring by ring
    // (the ring's top row first, then its sides, then its bottom row), so
    // that a room pushed aside stays close to where its exit points.
    Cella liberaVicina(const Cella& c) const
    {
        if (libera(c))
            return c;
        for (int r = 1;; ++r) {
            for (int dy = -r; dy <= r; ++dy) {
                const bool bordo = dy == -r || dy == r;
                for (int dx = -r; dx <= r; dx += bordo ? 1 : 2 * r) {
                    const Cella prova{c.x + dx, c.y + dy, c.livello};
                    if (libera(prova))
                        return prova;
                }
            }
        }
    }

private:
    std::vector<std::optional<Cella>> posizione_;
    std::unordered_map<Cella, int, HashCella> occupate_;
};

// Follows the exits from room `inizio`, already placed, placing each
// neighbour in the cell its exit points to. A neighbour whose cell is taken
// waits: a later neighbour may reach it through a free cell. A room the
// builder placed keeps its cell and leads on only when nothing else does,
// so that moving one room moves that room, not the rooms around it. Only
// when nothing else can be placed does the first waiting room go to the
// free cell nearest to where its exit points, and the walk goes on from it.
// Returns the rooms met, `inizio` first.
std::vector<int> segui(Griglia& g, const std::vector<std::vector<Vicino>>& vicini, std::vector<bool>& visitate,
                       int inizio)
{
    std::vector<int> incontrate{inizio};
    visitate[size_t(inizio)] = true;
    std::deque<int> coda{inizio};
    std::deque<int> fisse;
    std::deque<std::pair<int, Cella>> inAttesa;
    for (;;) {
        int r = 0;
        if (!coda.empty()) {
            r = coda.front();
            coda.pop_front();
        } else if (!fisse.empty()) {
            r = fisse.front();
            fisse.pop_front();
        } else {
            while (!inAttesa.empty() && visitate[size_t(inAttesa.front().first)])
                inAttesa.pop_front();
            if (inAttesa.empty())
                return incontrate;
            const auto [stanza, voluta] = inAttesa.front();
            inAttesa.pop_front();
            g.metti(stanza, g.liberaVicina(voluta));
            visitate[size_t(stanza)] = true;
            incontrate.push_back(stanza);
            coda.push_back(stanza);
            continue;
        }
        for (const Vicino& v : vicini[size_t(r)]) {
            if (visitate[size_t(v.stanza)])
                continue;
            if (g.posta(v.stanza)) {
                visitate[size_t(v.stanza)] = true;
                incontrate.push_back(v.stanza);
                fisse.push_back(v.stanza);
                continue;
            }
            const Cella voluta = somma(g.cella(r), v.passo);
            if (g.libera(voluta)) {
                g.metti(v.stanza, voluta);
                visitate[size_t(v.stanza)] = true;
                incontrate.push_back(v.stanza);
                coda.push_back(v.stanza);
            } else {
                inAttesa.emplace_back(v.stanza, voluta);
            }
        }
    }
}

// A group of rooms laid out on its own grid, waiting to be put beside the
// others.
struct Gruppo {
    std::vector<int> stanze;
    std::vector<Cella> celle;
    Cella minimo;
    Cella massimo;
};

}  // namespace

Cella PassoDirezione(int direzione)
{
    switch (direzione) {
        case 0:
            return {0, -1, 0};
        case 1:
            return {1, 0, 0};
        case 2:
            return {0, 1, 0};
        case 3:
            return {-1, 0, 0};
        case 4:
            return {0, 0, 1};
        case 5:
            return {0, 0, -1};
        default:
            return {};
    }
}

namespace {

// Lays the rooms out once, walking their neighbours in the order given.
// Returns the cell of each room, by index.
std::vector<Cella> disponi(const QList<qint64>& stanze, const std::vector<std::vector<Vicino>>& vicini,
                           const QHash<qint64, Cella>& fisse)
{
    const size_t n = size_t(stanze.size());
    // The builder's cells first; then the walk from the zone's first room,
    // at the origin of the map unless the builder placed it; then from the
    // builder's rooms the first walk did not meet.
    Griglia griglia(n);
    std::vector<int> fisseInOrdine;
    for (int i = 0; i < stanze.size(); ++i) {
        const auto f = fisse.constFind(stanze.at(i));
        if (f == fisse.cend())
            continue;
        griglia.metti(i, griglia.liberaVicina(*f));
        fisseInOrdine.push_back(i);
    }
    std::vector<bool> visitate(n, false);
    if (n > 0) {
        if (!griglia.posta(0))
            griglia.metti(0, griglia.liberaVicina({}));
        segui(griglia, vicini, visitate, 0);
    }
    for (int i : fisseInOrdine)
        if (!visitate[size_t(i)])
            segui(griglia, vicini, visitate, i);

    // Every other group of connected rooms is laid out on a grid of its own
    // from its first room, then put where it fits.
    std::vector<Gruppo> gruppi;
    Griglia locale(n);
    for (int i = 0; i < stanze.size(); ++i) {
        if (visitate[size_t(i)])
            continue;
        locale.metti(i, {});
        Gruppo gr;
        gr.stanze = segui(locale, vicini, visitate, i);
        gr.minimo = gr.massimo = locale.cella(i);
        for (int s : gr.stanze) {
            const Cella& c = locale.cella(s);
            gr.celle.push_back(c);
            gr.minimo = {std::min(gr.minimo.x, c.x), std::min(gr.minimo.y, c.y), 0};
            gr.massimo = {std::max(gr.massimo.x, c.x), std::max(gr.massimo.y, c.y), 0};
        }
        gruppi.push_back(std::move(gr));
    }

    auto entra = [&griglia](const Gruppo& gr, const Cella& spostamento) {
        for (const Cella& c : gr.celle)
            if (!griglia.libera(somma(c, spostamento)))
                return false;
        return true;
    };
    auto posa = [&griglia](const Gruppo& gr, const Cella& spostamento) {
        for (size_t k = 0; k < gr.stanze.size(); ++k)
            griglia.metti(gr.stanze[k], somma(gr.celle[k], spostamento));
    };

    if (!gruppi.empty()) {
        // The rest go in rows below what is placed, each row about as wide
        // as the map, with an empty cell between groups.
        Cella minimo{0, 0, 0};
        Cella massimo{0, 0, 0};
        bool iniziato = false;
        for (size_t i = 0; i < n; ++i) {
            if (!griglia.posta(int(i)))
                continue;
            const Cella& c = griglia.cella(int(i));
            if (!iniziato) {
                minimo = massimo = c;
                iniziato = true;
            }
            minimo = {std::min(minimo.x, c.x), std::min(minimo.y, c.y), 0};
            massimo = {std::max(massimo.x, c.x), std::max(massimo.y, c.y), 0};
        }
        double area = 0;
        int piuLargo = 0;
        for (const Gruppo& gr : gruppi) {
            const int w = gr.massimo.x - gr.minimo.x + 2;
            area += double(w) * (gr.massimo.y - gr.minimo.y + 2);
            piuLargo = std::max(piuLargo, w);
        }
        const int larghezza =
            std::max({iniziato ? massimo.x - minimo.x + 1 : 0, piuLargo, int(std::ceil(std::sqrt(area) * 1.5))});
        const int sinistra = minimo.x;
        int x = sinistra;
        int y = iniziato ? massimo.y + 2 : 0;
        int altezzaRiga = 0;
        for (const Gruppo& gr : gruppi) {
            const int w = gr.massimo.x - gr.minimo.x + 1;
            const int h = gr.massimo.y - gr.minimo.y + 1;
            for (;;) {
                if (x > sinistra && x + w > sinistra + larghezza) {
                    x = sinistra;
                    y += altezzaRiga + 1;
                    altezzaRiga = 0;
                }
                const Cella spostamento{x - gr.minimo.x, y - gr.minimo.y, 0};
                if (entra(gr, spostamento)) {
                    posa(gr, spostamento);
                    x += w + 1;
                    altezzaRiga = std::max(altezzaRiga, h);
                    break;
                }
                ++x;
            }
        }
    }

    std::vector<Cella> celle(n);
    for (size_t i = 0; i < n; ++i)
        celle[i] = griglia.cella(int(i));
    return celle;
}

int contaStorti(const std::vector<Cella>& celle, const std::vector<std::vector<Vicino>>& vicini)
{
    int storti = 0;
    for (size_t i = 0; i < vicini.size(); ++i)
        for (const Vicino& v : vicini[i])
            if (v.propria && differenza(celle[size_t(v.stanza)], celle[i]) != v.passo)
                ++storti;
    return storti;
}

}  // namespace

Disposizione DisponiZona(const QList<qint64>& stanze, const QList<Passaggio>& uscite, const QHash<qint64, Cella>& fisse)
{
    const size_t n = size_t(stanze.size());
    QHash<qint64, int> indice;
    indice.reserve(stanze.size());
    for (int i = 0; i < stanze.size(); ++i)
        indice.insert(stanze.at(i), i);

    // A room's own exits come first, then the exits that lead to it, read
    // backwards: the map follows what the builder wrote from each room
    // before what other rooms say of it.
    std::vector<std::vector<Vicino>> vicini(n);
    std::vector<std::vector<Vicino>> entranti(n);
    static const int opposta[] = {2, 3, 0, 1, 5, 4};
    for (const Passaggio& u : uscite) {
        const auto da = indice.constFind(u.da);
        const auto a = indice.constFind(u.a);
        if (da == indice.cend() || a == indice.cend() || *da == *a || u.direzione < 0 || u.direzione > 5)
            continue;
        const Cella passo = PassoDirezione(u.direzione);
        vicini[size_t(*da)].push_back({*a, passo, u.direzione, true});
        entranti[size_t(*a)].push_back({*da, differenza({}, passo), opposta[u.direzione], false});
    }
    for (size_t i = 0; i < n; ++i)
        vicini[i].insert(vicini[i].end(), entranti[i].begin(), entranti[i].end());

    // Where two ways round a loop differ in length, where the walk meets
    // itself decides which exits bend: the walk is tried with the exits
    // taken in the stored order, then with each of the four compass
    // directions first (turning one way and the other), and the layout with
    // the fewest bent exits is kept. A consistent zone is perfect at the
    // first try.
    std::vector<Cella> migliori = disponi(stanze, vicini, fisse);
    int menoStorti = contaStorti(migliori, vicini);
    static const int ordini[8][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2},
                                     {0, 3, 2, 1}, {3, 2, 1, 0}, {2, 1, 0, 3}, {1, 0, 3, 2}};
    for (const auto& ordine : ordini) {
        if (menoStorti == 0)
            break;
        int rango[6] = {0, 0, 0, 0, 4, 5};
        for (int k = 0; k < 4; ++k)
            rango[ordine[k]] = k;
        std::vector<std::vector<Vicino>> ordinati = vicini;
        for (auto& elenco : ordinati)
            std::stable_sort(elenco.begin(), elenco.end(), [&rango](const Vicino& a, const Vicino& b) {
                if (a.propria != b.propria)
                    return a.propria;
                return rango[a.direzione] < rango[b.direzione];
            });
        std::vector<Cella> celle = disponi(stanze, ordinati, fisse);
        const int storti = contaStorti(celle, vicini);
        if (storti < menoStorti) {
            menoStorti = storti;
            migliori = std::move(celle);
        }
    }

    Disposizione d;
    d.celle.reserve(stanze.size());
    for (int i = 0; i < stanze.size(); ++i)
        d.celle.insert(stanze.at(i), migliori[size_t(i)]);
    for (const Passaggio& u : uscite) {
        const auto da = d.celle.constFind(u.da);
        const auto a = d.celle.constFind(u.a);
        if (da == d.celle.cend() || a == d.celle.cend())
            continue;
        if (u.da == u.a || u.direzione < 0 || u.direzione > 5 || differenza(*a, *da) != PassoDirezione(u.direzione))
            d.storti << u;
    }
    return d;
}

}  // namespace nolk
