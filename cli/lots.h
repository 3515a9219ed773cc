// SPDX-License-Identifier: MIT
// A batch of positions solved on several threads. One reader hands the
// entries over in input order, the workers solve them in any order, and the
// writer gets them back in input order, each as soon as it and every one
// before it are done.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorel::cli {

// One entry of the input, in its place in the output order.
struct Entree {
    enum class Genre { Position, Refus, ErreurLecture };
    Genre genre = Genre::Position;
    // The position; the reason it is refused; the read error's message.
    std::string texte;
    // Where it comes from: "argument 2", "entrée standard, ligne 5".
    std::string origine;
};

class Lot {
public:
    struct Tache {
        Entree entree;
        // Report text the writer has not taken yet, and its size.
        std::deque<std::string> morceaux;
        std::size_t octets = 0;
        // The moves found, last first.
        std::string solution;
        bool fini = false;
    };

    // What the writer gets, in input order: report text, then the entry
    // itself once it is done.
    struct Livraison {
        std::deque<std::string> morceaux;
        std::unique_ptr<Tache> tache;
    };

    // capacite bounds the entries read but not yet written; retenue the
    // report text held for the writer, in bytes, roughly.
    Lot(std::size_t capacite, std::size_t retenue) : capacite_(capacite), retenue_(retenue) {}

    // Reader: one entry more, once there is room for it.
    void Depose(Entree e) {
        auto t = std::make_unique<Tache>();
        t->fini = e.genre != Entree::Genre::Position;
        t->entree = std::move(e);
        std::unique_lock verrou(m_);
        place_.wait(verrou, [&] { return fenetre_.size() < capacite_; });
        const bool tete = fenetre_.empty();
        if (!t->fini) {
            aFaire_.push_back(t.get());
            ouvriers_.notify_one();
        } else if (tete) {
            ecrivain_.notify_one();
        }
        fenetre_.push_back(std::move(t));
    }

    // Reader: nothing more will come.
    void Clot() {
        std::lock_guard verrou(m_);
        clos_ = true;
        ouvriers_.notify_all();
        ecrivain_.notify_one();
    }

    // Worker: the next position to solve, in input order; nullptr when the
    // input is over and every position has been taken.
    Tache* Prend() {
        std::unique_lock verrou(m_);
        ouvriers_.wait(verrou, [&] { return !aFaire_.empty() || clos_; });
        if (aFaire_.empty()) return nullptr;
        Tache* t = aFaire_.front();
        aFaire_.pop_front();
        return t;
    }

    // Worker: a piece of t's report. Waits while too much text is held: the
    // entry at the head, which the writer drains, only on its own text; the
    // others on everyone's, until their turn comes. The head thus never waits
    // for text the writer cannot take yet.
    void Livre(Tache& t, std::string morceau) {
        std::unique_lock verrou(m_);
        octets_ += morceau.size();
        t.octets += morceau.size();
        t.morceaux.push_back(std::move(morceau));
        if (EnTete(t)) ecrivain_.notify_one();
        retenue_cv_.wait(verrou, [&] { return EnTete(t) ? t.octets < retenue_ : octets_ < retenue_; });
    }

    // Worker: t is solved.
    void Acheve(Tache& t, std::string solution) {
        std::lock_guard verrou(m_);
        t.solution = std::move(solution);
        t.fini = true;
        if (EnTete(t)) ecrivain_.notify_one();
    }

    // Writer: waits for news at the head, then hands over in input order the
    // finished entries and the report text of the first one not finished.
    // False when every entry has been handed over and no more will come.
    bool Recoit(std::vector<Livraison>& livraisons) {
        std::unique_lock verrou(m_);
        ecrivain_.wait(verrou, [&] {
            return fenetre_.empty() ? clos_ : fenetre_.front()->fini || !fenetre_.front()->morceaux.empty();
        });
        if (fenetre_.empty()) return false;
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
    bool EnTete(const Tache& t) const { return !fenetre_.empty() && fenetre_.front().get() == &t; }

    const std::size_t capacite_, retenue_;
    std::mutex m_;
    std::condition_variable place_, ouvriers_, ecrivain_, retenue_cv_;
    // Every entry read and not yet handed to the writer, in input order.
    std::deque<std::unique_ptr<Tache>> fenetre_;
    // The positions no worker has taken yet, in input order.
    std::deque<Tache*> aFaire_;
    std::size_t octets_ = 0;
    bool clos_ = false;
};

}  // namespace vorel::cli
