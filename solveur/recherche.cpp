// SPDX-License-Identifier: MIT
#include "recherche.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <ctime>
#include <utility>

#include "board/verification.h"
#include "coups.h"

namespace vorel {

namespace {

std::int64_t Tick() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// An elapsed time rendered as a time of day in the locale's long time format.
std::string TexteDuree(std::chrono::steady_clock::duration d) {
    long secondes = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
    secondes %= 24 * 3600;
    std::tm t{};
    t.tm_hour = static_cast<int>(secondes / 3600);
    t.tm_min = static_cast<int>(secondes / 60 % 60);
    t.tm_sec = static_cast<int>(secondes % 60);
    t.tm_mday = 1;
    t.tm_year = 100;
    char tampon[64];
    const std::size_t n = std::strftime(tampon, sizeof tampon, "%X", &t);
    return std::string(tampon, n);
}

// The fast loop's couplings with the move code. Code ^ 1 is the way back of
// code: opposite directions sit side by side in kOrdreDirections. Every code
// and kSansCoup ^ 1 fit the 64-bit word of free slides, where kSansCoup ^ 1
// marks no move.
constexpr bool CodesCoherents() {
    if (kOrdreDirections.size() != 4) return false;
    for (std::size_t c = 0; c < kCodesCoups; ++c) {
        const auto code = static_cast<CodeCoup>(c);
        const TCoup coup = TCoup::DeCode(code);
        if (coup.empty() || coup.code() != code || CodeDe(static_cast<std::size_t>(RangDeGeneration(coup.lettre())),
                                                          RangDirection(code)) != code)
            return false;
        if (TCoup(coup.lettre(), Oppose(coup.direction())).code() != (code ^ 1u)) return false;
    }
    return TCoup::DeCode(kSansCoup).empty() && TCoup{}.code() == kSansCoup;
}
static_assert(CodesCoherents());
static_assert((kSansCoup ^ 1u) >= kCodesCoups && kSansCoup < 64);

// A board has at most 8 slides: each enters one of the two empty cells from
// one of its four sides, and no two slides share one of those 8 ways in.
constexpr std::size_t kCoupsMax = 8;

// The move codes of the singles, below those of every other piece.
constexpr CodeCoup kCoupsSimples = CodeDe(4, 0);
static_assert(PieceDeLettre(kOrdreGeneration[3])->genre() == Genre::Simple &&
              PieceDeLettre(kOrdreGeneration[4])->genre() != Genre::Simple);

constexpr std::size_t kRangCarre = static_cast<std::size_t>(RangDeGeneration('B'));

// Every cell a slide enters lies within 4 cells before and 9 cells after the
// piece's top-left cell p: the window of cells p - 4 .. p + 9, bit j for
// cell p - 4 + j.
constexpr int kAvantFenetre = 4;
constexpr std::uint64_t kFenetre = (1u << 14) - 1;
constexpr bool DansLaFenetre() {
    for (int l = 1; l <= 2; ++l)
        for (int h = 1; h <= 2; ++h)
            for (int p = 1; p <= kCases; ++p)
                for (const PasGlissement& s : kTablePas.Depuis(l, h, p))
                    for (int i = 0; i < s.n; ++i)
                        if (s.entre[i] - (p - 1) + kAvantFenetre < 0 || s.entre[i] - (p - 1) + kAvantFenetre >= 14)
                            return false;
    return true;
}
static_assert(DansLaFenetre(), "a slide enters a cell outside the 14-bit window");
// The empty cells shifted by kAvantFenetre stay within the word.
static_assert(kCases + kAvantFenetre <= 64);

// The four slides of a piece, side by side in one word: 16 bits a direction,
// in the order of kOrdreDirections, each holding the window bits of the cells
// it enters, or all 14 where the board edge stops it. A direction is free
// when no bit of its part stays once the empty cells are taken out.
constexpr std::uint64_t kPoids = 0x0001000100010001ull;  // one in each part
constexpr std::uint64_t kHauts = 0x8000800080008000ull;  // top bit of each part

struct Glissement4 {
    std::array<std::array<std::uint64_t, kCases>, kNombrePieces> entrees{};
    // What a slide changes, by its move code and the piece's top-left cell:
    // the empty cells are xored with vides, the top-left cell moves by pas
    // and the arrangement of the big pieces (as CleCanonique::grandes) by
    // grandes, added modulo 2^32.
    struct Changement {
        std::uint32_t vides = 0;
        std::uint32_t grandes = 0;
        std::int32_t pas = 0;
    };
    std::array<std::array<Changement, kCases>, kCodesCoups> changements{};
};

constexpr Glissement4 kGlissements = [] {
    Glissement4 g;
    for (std::size_t k = 0; k < kNombrePieces; ++k) {
        const Piece& piece = *PieceDeLettre(kOrdreGeneration[k]);
        for (int p = 0; p < kCases; ++p) {
            const auto& pas = kTablePas.Depuis(piece.largeur, piece.hauteur, p + 1);
            for (std::size_t d = 0; d < 4; ++d) {
                std::uint64_t partie = kFenetre;
                if (pas[d].n > 0) {
                    partie = 0;
                    for (int i = 0; i < pas[d].n; ++i) partie |= std::uint64_t{1} << (pas[d].entre[i] - p + kAvantFenetre);
                }
                g.entrees[k][static_cast<std::size_t>(p)] |= partie << (16 * d);
                auto& c = g.changements[CodeDe(k, d)][static_cast<std::size_t>(p)];
                if (pas[d].n == 0) continue;
                c.vides = pas[d].bascule;
                const int q = CaseApres(p, kOrdreDirections[d]);
                c.pas = q - p;
                c.grandes = ChangementCle(piece.genre(), static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(q));
            }
        }
    }
    return g;
}();

// The free slides of the piece of rank k at top-left cell p: bit 16 d + 15
// for the direction of rank d, from the empty cells shifted by kAvantFenetre.
template <std::size_t k>
inline std::uint64_t Libres(std::uint64_t vides, unsigned p) {
    const std::uint64_t fenetre = (vides >> p & kFenetre) * kPoids;
    const std::uint64_t bloquees = kGlissements.entrees[k][p] & ~fenetre;
    // The top bit of a part is set when the part is zero: no carry comes
    // out of the 14 low bits added to 0x7FFF, and so none into the next part.
    return ~(bloquees + 0x7FFF7FFF7FFF7FFFull) & kHauts;
}

// The free slides of the pieces of ranks 4 g to 4 g + 3 (fewer for the last
// group), bit 4 j + d for the piece of rank 4 g + j and the direction of
// rank d. Each piece's bits go to 16 d + 4 j, then one product moves bit
// 16 d + 4 j to 48 + 4 j + d for every j at once: the other products land
// on distinct bits below 48 or past 63, so nothing carries into the result.
template <std::size_t g>
inline std::uint64_t LibresDuGroupe(const TNoeud& c, std::uint64_t vides) {
    constexpr std::size_t n = kNombrePieces - 4 * g < 4 ? kNombrePieces - 4 * g : 4;
    std::uint64_t x = 0;
    [&]<std::size_t... j>(std::index_sequence<j...>) {
        ((x |= Libres<4 * g + j>(vides, c.p[4 * g + j]) >> (15 - 4 * j)), ...);
    }(std::make_index_sequence<n>{});
    return x * (std::uint64_t{1} << 48 | std::uint64_t{1} << 33 | std::uint64_t{1} << 18 | 1u << 3) >> 48;
}

}  // namespace

TNoeud NoeudDe(const TJeu& jeu, std::int32_t parent) {
    TNoeud n{};
    n.parent = parent;
    n.p = PlacesDe(jeu);
    n.vides = VidesDe(jeu);
    n.coup = kSansCoup;
    return n;
}

void ListeNoeuds::Agrandit(std::size_t place) {
    std::size_t capacite = 2 * capacite_;
    while (capacite - n_ < place) capacite *= 2;
    std::unique_ptr<TNoeud[]> t(new TNoeud[capacite]);
    std::copy(t_.get(), t_.get() + n_, t.get());
    t_ = std::move(t);
    capacite_ = capacite;
}

TRecherche::TRecherche(const TJeu& depart, SortieSolveur& sortie)
    : depart_(depart), sortie_(sortie), noeuds_(std::size_t{1} << 15) {
    TNoeud n = NoeudDe(depart_, -1);
    // Any other text is refused by Execute, unsearched.
    if (!VerifiePosition(depart_.vue())) {
        const CleCanonique cle = CleDePlateau(depart_);
        n.grandes = static_cast<std::uint16_t>(trouves_.Numero(cle.grandes));
        trouves_.Insere(n.grandes, cle.paire);
    }
    noeuds_.Ajoute(n);
}

template <bool Grande>
inline void TRecherche::Admet(const TNoeud& c, std::int32_t index, CodeCoup coup, std::uint32_t grandes) {
    const std::size_t k = RangPiece(coup);
    const auto& changement = kGlissements.changements[coup][c.p[k]];
    const std::uint32_t vides = c.vides ^ changement.vides;
    std::uint32_t numero = c.grandes;
    if constexpr (Grande) numero = trouves_.Numero(grandes + changement.grandes);
    TNoeud& n = noeuds_.Libre();
    n = c;
    n.vides = vides;
    n.parent = index;
    n.grandes = static_cast<std::uint16_t>(numero);
    n.p[k] = static_cast<std::uint8_t>(c.p[k] + changement.pas);
    n.coup = coup;
    noeuds_.Garde(trouves_.Insere(numero, PaireDeVides(vides)));
}

template <bool Verbeux>
std::int32_t TRecherche::Parcourt() {
    while (tete_ < noeuds_.size()) {
        const auto index = static_cast<std::int32_t>(tete_);
        // A copy: admissions may move the records.
        const TNoeud c = noeuds_[tete_++];
        if (CarreSorti(c.p[kRangCarre])) return index;
        noeuds_.Prevoit(kCoupsMax);
        // Every free slide of every piece, bit 4 k + d for the piece of rank
        // k in kOrdreGeneration and the direction of rank d: the bits in
        // increasing order are the moves in the generation order.
        const std::uint64_t vides = std::uint64_t{c.vides} << kAvantFenetre;
        static_assert(kNombrePieces <= 12);
        std::uint64_t libres =
            LibresDuGroupe<0>(c, vides) | LibresDuGroupe<1>(c, vides) << 16 | LibresDuGroupe<2>(c, vides) << 32;
        // The move that undoes the one that led here meets the parent, seen
        // already: no need to look it up. Directions pair up as 0-1 and 2-3;
        // the start's kSansCoup ^ 1 marks no move.
        const std::uint64_t retour = std::uint64_t{1} << (c.coup ^ 1u);
        const std::uint32_t grandes = trouves_.Grandes(c.grandes);
        if constexpr (Verbeux) {
            const TJeu texte = c.Jeu();
            for (std::size_t k = 0; k < kNombrePieces; ++k) {
                const char lettre = kOrdreGeneration[k];
                const Piece& piece = *PieceDeLettre(lettre);
                const Case cc = CaseDIndex(c.p[k]);
                TracePosition(sortie_, lettre, c.p[k] + 1, cc.x, cc.y);
                for (std::size_t d = 0; d < 4; ++d) {
                    const CodeCoup coup = CodeDe(k, d);
                    if ((libres >> coup & 1) == 0) continue;
                    TraceDirection(sortie_, lettre, kOrdreDirections[d]);
                    // Every candidate is pictured, new or not.
                    const PasGlissement& s = kTablePas.Depuis(piece.largeur, piece.hauteur, c.p[k] + 1)[d];
                    TJeu candidat = texte;
                    for (int i = 0; i < s.n; ++i) Echange(s.quitte[i] + 1, s.entre[i] + 1, candidat);
                    sortie_.AfficheJeu(candidat);
                    if ((retour >> coup & 1) != 0) continue;
                    if (coup < kCoupsSimples) Admet<false>(c, index, coup, grandes);
                    else Admet<true>(c, index, coup, grandes);
                }
            }
        } else {
            // The singles come first in the generation order: their moves
            // leave the big pieces where they are.
            libres &= ~retour;
            for (std::uint64_t m = libres & ((1u << kCoupsSimples) - 1); m != 0; m &= m - 1)
                Admet<false>(c, index, static_cast<CodeCoup>(std::countr_zero(m)), grandes);
            for (std::uint64_t m = libres >> kCoupsSimples; m != 0; m &= m - 1)
                Admet<true>(c, index, static_cast<CodeCoup>(kCoupsSimples + std::countr_zero(m)), grandes);
        }
    }
    return -1;
}

std::vector<TCoup> TRecherche::Execute() {
    if (EstResolu(depart_)) return {};
    if (auto erreur = VerifiePosition(depart_.vue())) {
        // The moves are worked out for this piece set only.
        sortie_.Ajoute(depart_.vue());
        sortie_.Ajoute("Position invalide : " + *erreur);
        return {};
    }

    sortie_.Ajoute(depart_.vue());
    sortie_.AfficheJeu(depart_);

    const std::int64_t tick = Tick();
    const auto heure = std::chrono::steady_clock::now();
    sortie_.Ajoute(depart_.vue());

    const std::int32_t final = sortie_.actif() ? Parcourt<true>() : Parcourt<false>();

    std::string compte = "Jeux trouvés:" + std::to_string(JeuxTrouves()) + " a examiner " +
                         std::to_string(JeuxAExaminer());
    sortie_.Ajoute(compte);
    if (final < 0) {
        // Only boards the game cannot reach: the square can never get out.
        sortie_.Ajoute("Aucune solution.");
        return {};
    }
    sortie_.AfficheJeu(noeuds_[static_cast<std::size_t>(final)].Jeu());
    sortie_.Ajoute("Solution trouvée en " + std::to_string(Tick() - tick) + " ms.");
    sortie_.Ajoute("Durée de résolution:" + TexteDuree(std::chrono::steady_clock::now() - heure));
    return Remonte(static_cast<std::size_t>(final));
}

std::vector<TCoup> TRecherche::Remonte(std::size_t i) {
    sortie_.Ajoute("Solution:");
    sortie_.AfficheJeu(noeuds_[i].Jeu());
    std::vector<TCoup> coups;
    // The log's line of moves, last move first.
    std::string texte;
    int n = 0;
    // The start record is the only one without a parent, and its position is
    // the start's: reaching it is reaching the start.
    while (noeuds_[i].parent >= 0) {
        ++n;
        const TCoup coup = TCoup::DeCode(noeuds_[i].coup);
        coups.push_back(coup);
        texte.append(coup.vue());
        std::string l = "Etape:" + std::to_string(n) + " ";
        l.append(coup.vue());
        sortie_.Ajoute(l);
        i = static_cast<std::size_t>(noeuds_[i].parent);
        sortie_.AfficheJeu(noeuds_[i].Jeu());
    }
    sortie_.Ajoute("Etape:" + std::to_string(n));
    sortie_.Ajoute(texte);
    std::reverse(coups.begin(), coups.end());
    return coups;
}

}  // namespace vorel
