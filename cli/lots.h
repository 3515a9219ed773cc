// SPDX-License-Identifier: MIT
// A batch of positions solved on several threads. One reader hands the
// entries over in input order, in groups, the workers take them in runs and
// solve them in any order, and the writer gets them back in input order,
// each as soon as it and every one before it are done. A worker is started
// only when entries wait and every worker already there is busy, so that
// trivial work is not spread over threads that cost more than they give.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace vorel::cli {

// What a position gets: its line, under --coups and --distance, and whether
// it is a valid position without a solution.
struct Reponse {
    std::string texte;
    bool sansSolution = false;
};

// One entry of the input, in its place in the output order.
struct Entree {
    enum class Genre { Position, Refus };
    Genre genre = Genre::Position;
    // The position, or the reason it is refused.
    std::string texte;
    // Where it comes from: argument `numero`, or line `numero` of standard
    // input. Kept as a number: the text is only made for a message.
    bool argument = false;
    long numero = 0;

    std::string Origine() const {
        return (argument ? "argument " : "entrée standard, ligne ") + std::to_string(numero);
    }
};

class Lot {
public:
    struct Tache {
        Entree entree;
        // Report text the writer has not taken yet, and its size; a vector,
        // which costs nothing while empty, as it is for most entries.
        std::vector<std::string> morceaux;
        std::size_t octets = 0;
        // Its answer, once solved.
        Reponse reponse;
        // What stopped its search (memory running out), raised again by the
        // writer in its turn.
        std::exception_ptr echec;
        bool fini = false;
    };

    // What the writer gets, in input order: report text, then the entry
    // itself once it is done.
    struct Livraison {
        std::vector<std::string> morceaux;
        std::unique_ptr<Tache> tache;
    };

    // Solves one entry on a worker; may hand report text over with Livre.
    using Travail = std::function<void(Lot&, Tache&)>;

    // capacite bounds the entries read but not yet written; retenue the
    // report text held for the writer, in bytes, roughly; fils the workers.
    Lot(std::size_t capacite, std::size_t retenue, unsigned fils, Travail travail)
        : capacite_(capacite), retenue_(retenue), fils_(fils), travail_(std::move(travail)) {}

    Lot(const Lot&) = delete;
    Lot& operator=(const Lot&) = delete;

    // Waits for the workers, once Clot has been called. One may start
    // another as it ends: each is taken under the lock.
    ~Lot() {
        for (std::size_t i = 0;; ++i) {
            std::thread t;
            {
                std::lock_guard verrou(m_);
                if (i >= ouvriers_.size()) break;
                t = std::move(ouvriers_[i]);
            }
            t.join();
        }
    }

    // Entries the reader should gather before handing them over: few
    // enough that the window holds several groups.
    std::size_t Groupe() const { return std::clamp<std::size_t>(capacite_ / 4, 1, kGroupe); }

    // Starts the first worker; false when the system grants none.
    bool Demarre() {
        {
            std::lock_guard verrou(m_);
            ++demarres_;
        }
        return Ajoute();
    }

    // Reader: entries more, in input order, once there is room for them.
    // Failures of memory here leave the entries out and go to the reader.
    void Depose(std::vector<Entree>& entrees) {
        if (entrees.empty()) return;
        std::vector<std::unique_ptr<Tache>> taches;
        taches.reserve(entrees.size());
        for (Entree& e : entrees) {
            auto t = std::make_unique<Tache>();
            t->fini = e.genre != Entree::Genre::Position;
            t->entree = std::move(e);
            taches.push_back(std::move(t));
        }
        entrees.clear();
        bool demarre = false;
        {
            std::unique_lock verrou(m_);
            place_.wait(verrou, [&] { return fenetre_.size() < capacite_; });
            const bool tete = fenetre_.empty();
            std::size_t aFaire = 0;
            for (std::unique_ptr<Tache>& t : taches) {
                Tache* p = t.get();
                fenetre_.push_back(std::move(t));
                if (p->fini) continue;
                try {
                    aFaire_.push_back(p);
                    ++aFaire;
                } catch (...) {
                    // It stays in the window: it must come out, with its failure.
                    p->echec = std::current_exception();
                    p->fini = true;
                }
            }
            if (aFaire > 0) demarre = Reveille();
            if (tete) ecrivain_.notify_one();
        }
        if (demarre) Ajoute();
    }

    // Reader: nothing more will come; fin, when set, is what ended the
    // input, raised by the writer once everything before it is written.
    void Clot(std::exception_ptr fin = nullptr) {
        std::lock_guard verrou(m_);
        clos_ = true;
        fin_ = std::move(fin);
        ouvriersCv_.notify_all();
        ecrivain_.notify_one();
    }

    // Worker: a piece of t's report; pressant for a full block of a report
    // still running, which the writer takes at once when t is at the head;
    // the rest goes with the end of the run. Waits while too much text is
    // held: the entry at the head, which the writer drains, only on its own
    // text; the others on everyone's, until their turn comes. The head thus
    // never waits for text the writer cannot take yet.
    void Livre(Tache& t, std::string morceau, bool pressant) {
        std::unique_lock verrou(m_);
        t.morceaux.push_back(std::move(morceau));
        octets_ += t.morceaux.back().size();
        t.octets += t.morceaux.back().size();
        const auto peut = [&] { return EnTete(t) ? t.octets < retenue_ : octets_ < retenue_; };
        if (pressant && EnTete(t)) ecrivain_.notify_one();
        else if (!peut()) ReveilleEcrivain();
        retenue_cv_.wait(verrou, peut);
    }

    // Writer: waits for news at the head, then hands over in input order the
    // finished entries and the report text of the first one not finished.
    // False when every entry has been handed over and no more will come;
    // what ended the input, if anything, is raised then.
    bool Recoit(std::vector<Livraison>& livraisons) {
        std::unique_lock verrou(m_);
        // The workers wake it at the end of their runs only, so that trivial
        // entries cost a wake a run, not one each; with entries out, it
        // looks at the head every millisecond as well, so that an answer
        // never waits behind the searches after it in its worker's run.
        const auto pret = [&] {
            return fenetre_.empty() ? clos_ : fenetre_.front()->fini || !fenetre_.front()->morceaux.empty();
        };
        while (!pret()) {
            if (fenetre_.empty()) ecrivain_.wait(verrou);
            else ecrivain_.wait_for(verrou, kCoupDOeil);
        }
        if (fenetre_.empty()) {
            if (fin_) std::rethrow_exception(fin_);
            return false;
        }
        const std::size_t avant = fenetre_.size();
        while (!fenetre_.empty()) {
            Tache& t = *fenetre_.front();
            if (!t.fini && t.morceaux.empty()) break;
            Livraison l;
            l.morceaux.swap(t.morceaux);
            octets_ -= t.octets;
            t.octets = 0;
            const bool fini = t.fini;
            if (fini) {
                l.tache = std::move(fenetre_.front());
                fenetre_.pop_front();
            }
            livraisons.push_back(std::move(l));
            if (!fini) break;
        }
        if (fenetre_.size() < avant) place_.notify_one();
        // Text was taken, or the head moved on.
        retenue_cv_.notify_all();
        return true;
    }

private:
    static constexpr std::size_t kGroupe = 64;
    // How often the writer looks at the head while entries are out.
    static constexpr std::chrono::milliseconds kCoupDOeil{1};

    bool EnTete(const Tache& t) const { return !fenetre_.empty() && fenetre_.front().get() == &t; }

    // Under the lock: the writer, when it has something to take at the head.
    void ReveilleEcrivain() {
        if (!fenetre_.empty() && (fenetre_.front()->fini || !fenetre_.front()->morceaux.empty()))
            ecrivain_.notify_one();
    }

    // Under the lock, with entries waiting: a worker that waits takes them;
    // otherwise one more worker is counted, and true says to start it.
    bool Reveille() {
        if (inactifs_ > 0) {
            ouvriersCv_.notify_one();
            return false;
        }
        if (demarres_ >= fils_) return false;
        ++demarres_;
        return true;
    }

    // One more worker thread, counted in demarres_ already. A system that
    // refuses it leaves the work to the others.
    bool Ajoute() {
        try {
            std::lock_guard verrou(m_);
            ouvriers_.emplace_back([this] { Travaille(); });
            return true;
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        std::lock_guard verrou(m_);
        --demarres_;
        return false;
    }

    void Travaille() {
        std::array<Tache*, kGroupe> prises;
        for (;;) {
            std::size_t n = 0;
            bool demarre = false;
            {
                std::unique_lock verrou(m_);
                ++inactifs_;
                ouvriersCv_.wait(verrou, [&] { return !aFaire_.empty() || clos_; });
                --inactifs_;
                if (aFaire_.empty()) return;
                // A run of entries at once, an even share of those waiting:
                // one lock for many trivial entries, and every worker still
                // busy when there are few.
                n = std::clamp<std::size_t>((aFaire_.size() + fils_ - 1) / fils_, 1, kGroupe);
                std::copy_n(aFaire_.begin(), n, prises.begin());
                aFaire_.erase(aFaire_.begin(), aFaire_.begin() + static_cast<std::ptrdiff_t>(n));
                if (!aFaire_.empty()) demarre = Reveille();
            }
            if (demarre) Ajoute();
            // Each entry is marked done as it ends, but the writer is woken
            // once for the whole run, unless a worker has to wait for it
            // (see Livre); it finds the others by itself (see Recoit). A
            // position read alone, as from a program that waits for each
            // answer, is a run of its own.
            for (std::size_t i = 0; i < n; ++i) {
                std::exception_ptr echec;
                try {
                    travail_(*this, *prises[i]);
                } catch (...) {
                    echec = std::current_exception();
                }
                std::lock_guard verrou(m_);
                prises[i]->echec = std::move(echec);
                prises[i]->fini = true;
                if (i + 1 == n) ReveilleEcrivain();
            }
        }
    }

    const std::size_t capacite_, retenue_;
    const unsigned fils_;
    const Travail travail_;
    std::mutex m_;
    std::condition_variable place_, ouvriersCv_, ecrivain_, retenue_cv_;
    // Every entry read and not yet handed to the writer, in input order.
    std::deque<std::unique_ptr<Tache>> fenetre_;
    // The positions no worker has taken yet, in input order.
    std::deque<Tache*> aFaire_;
    std::vector<std::thread> ouvriers_;
    unsigned demarres_ = 0, inactifs_ = 0;
    std::size_t octets_ = 0;
    std::exception_ptr fin_;
    bool clos_ = false;
};

}  // namespace vorel::cli
