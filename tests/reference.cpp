// SPDX-License-Identifier: MIT
#include "reference.h"

#include "board/jeu.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vorel::test {

namespace {

// Searches breadth first over board texts and hands each log line to a callback, which Journal
// holds by reference and which must outlive it. RechercheReference takes boards off a queue, Coups
// makes the free slides of one piece, and AjouteJeu queues and records those whose canonical text
// is new. Once a solved board comes off the queue, RemonteSolution follows the recorded parents
// back to the start.
struct Journal {
    const std::function<void(std::string_view)>& sortie;
    bool verbose;

    void Ajoute(std::string_view l) { sortie(l); }
    void Trace(std::string_view l) {
        if (verbose) sortie(l);
    }
    void AfficheJeu(const TJeu& jeu) {
        const std::string_view t = jeu.vue();
        for (std::size_t i = 0; i < 20; i += 4) sortie(t.substr(i, 4));
        sortie("");
    }
};

// Texts are TJeu, the board model's text of at most 20 characters.
bool Resolu(const TJeu& jeu) { return jeu.size() >= 19 && jeu[17] == 'B' && jeu[18] == 'B'; }

// Works on a copy, so the caller's board keeps its real letters: ABBCABBCDEEFDGHFI**J gives
// ABBAABBAAEEAAGGAG**G.
TJeu Canonique(TJeu jeu) {
    for (int i = 0; i < jeu.size(); ++i) {
        const char c = jeu[i];
        if (c == 'C' || c == 'D' || c == 'F') jeu[i] = 'A';
        if (c == 'H' || c == 'I' || c == 'J') jeu[i] = 'G';
    }
    return jeu;
}

void Echange(int i, int j, TJeu& jeu) { std::swap(jeu[i - 1], jeu[j - 1]); }

// A canonical text holds only *, A, B, E and G: three bits a character keep
// it whole, and a number is quicker to look up than a text.
std::uint64_t Nombre(const TJeu& canonique) {
    // Twenty characters take 60 bits, which fit in 64. Codes start at 1, so a leading '*' still
    // counts: "*A" gives 1 * 8 + 2 = 10.
    std::uint64_t n = 0;
    for (int i = 0; i < canonique.size(); ++i) {
        const char c = canonique[i];
        n = n << 3 | (c == '*' ? 1u : c == 'A' ? 2u : c == 'B' ? 3u : c == 'E' ? 4u : c == 'G' ? 5u : 6u);
    }
    return n;
}

// Hashes the exact text, letters included, unlike the canonical numbers in trouves.
struct Hache {
    std::size_t operator()(const TJeu& j) const { return std::hash<std::string_view>{}(j.vue()); }
};

enum Forme { kCarre, kHorizontal, kVertical, kSimple };

struct Recherche {
    TJeu depart;
    Journal journal;
    std::unordered_set<std::uint64_t> trouves;  // canonical texts, as Nombre
    std::deque<TJeu> file;
    struct Noeud {
        TJeu jeu, parent;
        std::string coup;
    };
    // Records are only appended, so the indices kept in premier stay valid.
    std::vector<Noeud> noeuds;
    // The first record of each text, as a scan from the first record finds it
    // (a scan per step would make the test too slow).
    std::unordered_map<TJeu, std::size_t, Hache> premier;

    void AjouteJeu(const TJeu& jeu, const TJeu& parent, const std::string& coup) {
        // Every candidate is pictured in verbose mode, new or not.
        if (journal.verbose) journal.AfficheJeu(jeu);
        const std::uint64_t c = Nombre(Canonique(jeu));
        if (trouves.count(c) != 0) return;
        trouves.insert(c);
        // The queue holds the board with its real letters, so that later moves name the actual
        // pieces; only the test for duplicates uses the canonical form.
        file.push_back(jeu);
        // Must come before the push_back: the size is then the index the new record will get.
        premier.emplace(jeu, noeuds.size());
        noeuds.push_back({jeu, parent, coup});
    }

    // The common frame of the four generators, with each shape's table.
    void Coups(char lettre, Forme forme, const TJeu& jeu) {
        TJeu travail = jeu;
        const TJeu parent = travail;
        const int p = static_cast<int>(travail.vue().find(lettre)) + 1;
        int col = p % 4, row = p / 4 + 1;
        // Positions count from 1, so column 4 leaves remainder 0 and a row too many: p = 20 gives
        // column 0, row 6, put right to column 4, row 5.
        if (col == 0) {
            col = 4;
            row = row - 1;
        }
        if (journal.verbose)
            journal.Trace(std::string(1, lettre) + " pos:" + std::to_string(p) + " x:" + std::to_string(col) +
                          " y:" + std::to_string(row));
        // Takes a position counted from 1. In the table below, the column or row test stands
        // before each call and stops it from reading off the board or across a row's end.
        auto S = [&](int i) { return travail[i - 1] == '*'; };
        struct Direction {
            bool possible;
            char chiffre;
            const char* texte;
            int n;
            std::pair<int, int> echanges[2];
        };
        // Filled in the order right, left, down, up, which is also the order in which new boards
        // join the queue.
        Direction directions[4];
        switch (forme) {
            case kCarre:
                // Two exchanges move four cells, since the middle column stays B: p and p + 4 swap
                // with the empty p + 2 and p + 6.
                directions[0] = {col < 3 && S(p + 2) && S(p + 6), '1', " à droite possible", 2, {{p, p + 2}, {p + 4, p + 6}}};
                directions[1] = {col > 1 && S(p - 1) && S(p + 3), '3', " à gauche possible", 2, {{p - 1, p + 1}, {p + 3, p + 5}}};
                directions[2] = {row < 4 && S(p + 8) && S(p + 9), '2', " en bas possible", 2, {{p, p + 8}, {p + 1, p + 9}}};
                directions[3] = {row > 1 && S(p - 4) && S(p - 3), '4', " en haut possible", 2, {{p + 4, p - 4}, {p + 5, p - 3}}};
                break;
            case kHorizontal:
                directions[0] = {col < 3 && S(p + 2), '1', " à droite possible", 1, {{p, p + 2}}};
                directions[1] = {col > 1 && S(p - 1), '3', " à gauche possible", 1, {{p - 1, p + 1}}};
                directions[2] = {row < 5 && S(p + 4) && S(p + 5), '2', " en bas possible", 2, {{p, p + 4}, {p + 1, p + 5}}};
                directions[3] = {row > 1 && S(p - 4) && S(p - 3), '4', " en haut possible", 2, {{p, p - 4}, {p + 1, p - 3}}};
                break;
            case kVertical:
                directions[0] = {col < 4 && S(p + 1) && S(p + 5), '1', " à droite possible", 2, {{p, p + 1}, {p + 4, p + 5}}};
                directions[1] = {col > 1 && S(p - 1) && S(p + 3), '3', " à gauche possible", 2, {{p, p - 1}, {p + 4, p + 3}}};
                // Only the top cell moves, to the empty cell under the piece; the lower cell keeps
                // its letter and becomes the top.
                directions[2] = {row < 4 && S(p + 8), '2', " en bas possible", 1, {{p, p + 8}}};
                directions[3] = {row > 1 && S(p - 4), '4', " en haut possible", 1, {{p + 4, p - 4}}};
                break;
            case kSimple:
                directions[0] = {col < 4 && S(p + 1), '1', " à droite possible", 1, {{p, p + 1}}};
                directions[1] = {col > 1 && S(p - 1), '3', " à gauche possible", 1, {{p, p - 1}}};
                directions[2] = {row < 5 && S(p + 4), '2', " en bas possible", 1, {{p, p + 4}}};
                directions[3] = {row > 1 && S(p - 4), '4', " en haut possible", 1, {{p, p - 4}}};
                break;
        }
        for (const Direction& d : directions) {
            if (!d.possible) continue;
            if (journal.verbose) journal.Trace(std::string(1, lettre) + d.texte);
            for (int i = 0; i < d.n; ++i) Echange(d.echanges[i].first, d.echanges[i].second, travail);
            AjouteJeu(travail, parent, std::string{lettre, d.chiffre});
            // Each direction starts again from the board as it was before the slide.
            travail = parent;
        }
    }

    void RemonteSolution(const TJeu& final, std::string& solution) {
        journal.Ajoute("Solution:");
        journal.AfficheJeu(final);
        solution.clear();
        int n = 0;
        TJeu cur = final;
        const Noeud* r = nullptr;
        // Needs at least one move between the start and final, as the start's own record has an
        // empty parent that premier does not hold. The walk goes backwards, so step 1 is the last
        // move played and the solution text lists the moves last first.
        do {
            n = n + 1;
            r = &noeuds[premier.at(cur)];
            solution += r->coup;
            journal.Ajoute("Etape:" + std::to_string(n) + " " + r->coup);
            journal.AfficheJeu(r->parent);
            cur = r->parent;
        } while (r->parent != depart);
        journal.Ajoute("Etape:" + std::to_string(n));
        journal.Ajoute(solution);
    }
};

}  // namespace

std::string RechercheReference(const std::string& depart, bool verbose,
                               const std::function<void(std::string_view)>& ligne) {
    Recherche r{TJeu(depart), {ligne, verbose}, {}, {}, {}, {}};
    std::string solution;
    // A solved start gives an empty text and no log line at all.
    if (Resolu(r.depart)) return solution;
    r.journal.Ajoute(r.depart.str());
    r.journal.AfficheJeu(r.depart);
    // The start is marked as found too, so no slide can bring it back as a new board.
    r.trouves.insert(Nombre(Canonique(r.depart)));
    r.file.push_back(r.depart);
    r.premier.emplace(r.depart, 0);
    r.noeuds.push_back({r.depart, "", ""});
    r.journal.Ajoute(r.depart.str());

    TJeu courant;
    // An empty queue does not tell failure by itself: the solved board may have been the last one
    // in it.
    bool resolu = false;
    while (!r.file.empty()) {
        courant = r.file.front();
        r.file.pop_front();
        // Tested when a board leaves the queue, not when it enters, so the boards queued before it
        // are all expanded first and count in the totals logged below.
        if (Resolu(courant)) {
            resolu = true;
            break;
        }
        // The order of the pieces sets the order of the queue, and so which of several shortest
        // solutions is found and how the log reads.
        for (char l : {'G', 'H', 'I', 'J'}) r.Coups(l, kSimple, courant);
        for (char l : {'A', 'C', 'D', 'F'}) r.Coups(l, kVertical, courant);
        r.Coups('E', kHorizontal, courant);
        r.Coups('B', kCarre, courant);
    }
    r.journal.Ajoute("Jeux trouvés:" + std::to_string(r.trouves.size()) + " a examiner " +
                     std::to_string(r.file.size()));
    if (!resolu) {
        // The program's report when the queue runs empty.
        r.journal.Ajoute("Aucune solution.");
    } else {
        r.journal.AfficheJeu(courant);
        r.RemonteSolution(courant, solution);
    }
    return solution;
}

}  // namespace vorel::test
