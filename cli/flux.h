// SPDX-License-Identifier: MIT
// Standard input, output and error of vorel-solveur, on their file
// descriptors, so that every failed read or write is seen: it becomes an
// ErreurFlux carrying its message and exit status.
#pragma once

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::cli {

inline constexpr int kStatutEcriture = 3;
inline constexpr int kStatutLecture = 4;

class ErreurFlux : public std::runtime_error {
public:
    ErreurFlux(int statut, const std::string& message) : std::runtime_error(message), statut_(statut) {}
    int statut() const { return statut_; }

private:
    int statut_;
};

// The cause of a failed read or write, in French; the C library's own
// wording for the rare ones.
inline std::string Cause(int e, bool ecriture) {
    switch (e) {
        case ENOSPC: return "plus de place sur le périphérique";
        case EDQUOT: return "quota de disque dépassé";
        case EFBIG: return "fichier trop gros";
        case EPIPE: return "le tube est fermé de l'autre côté";
        case ECONNRESET: return "la connexion a été coupée";
        case EIO: return "erreur d'entrée-sortie";
        case EISDIR: return "c'est un dossier";
        case EBADF: return ecriture ? "descripteur fermé ou non ouvert en écriture"
                                    : "descripteur fermé ou non ouvert en lecture";
        case EACCES:
        case EPERM: return "permission refusée";
        case EROFS: return "système de fichiers en lecture seule";
        default: break;
    }
    return std::strerror(e);
}

// Waits until fd is ready, for a descriptor left non-blocking by whoever
// handed it over.
inline void Attends(int fd, short evenement) {
    pollfd p{fd, evenement, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

// All of s on fd, waiting on a descriptor left non-blocking: 0 once all of
// it went, or the errno of the write that failed. Nothing is allocated.
inline int EcritTout(int fd, std::string_view s) noexcept {
    while (!s.empty()) {
        const ssize_t r = ::write(fd, s.data(), s.size());
        if (r > 0) {
            s.remove_prefix(static_cast<std::size_t>(r));
            continue;
        }
        const int e = r < 0 ? errno : EIO;
        if (e == EINTR) continue;
        if (e != EAGAIN && e != EWOULDBLOCK) return e;
        Attends(fd, POLLOUT);
    }
    return 0;
}

// All of s on fd, or as much as goes: true when all of it went. Nothing is
// allocated, and a pipe closed on the other side raises no SIGPIPE here, on
// this thread: for messages, whose loss must never stop the program.
inline bool EcritSiPossible(int fd, std::string_view s) noexcept {
    sigset_t tube, avant;
    sigemptyset(&tube);
    sigaddset(&tube, SIGPIPE);
    const bool masque = ::pthread_sigmask(SIG_BLOCK, &tube, &avant) == 0;
    const int e = EcritTout(fd, s);
    const bool ferme = e == EPIPE;
    if (masque) {
        // The SIGPIPE of that write, held back, goes before the mask is
        // restored; one the caller held back is left to it.
        if (ferme && sigismember(&avant, SIGPIPE) == 0) {
            const timespec aussitot{0, 0};
            while (::sigtimedwait(&tube, nullptr, &aussitot) < 0 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    }
    return e == 0;
}

// Standard error, for messages, written as far as it will take them: one
// that cannot be written is lost alone, and the answers on standard output
// and the exit status stay what they would be.
class Messages {
public:
    explicit Messages(int fd) : fd_(fd) {}
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    void Ecrit(std::string_view s) { tampon_.append(s); }

    void Vide() noexcept {
        EcritSiPossible(fd_, tampon_);
        tampon_.clear();
    }

private:
    int fd_;
    std::string tampon_;
};

// An output descriptor with a buffer that Vide() writes out.
class Sortie {
public:
    // nom names the stream in messages ("la sortie standard").
    Sortie(int fd, std::string nom) : fd_(fd), nom_(std::move(nom)) {}
    Sortie(const Sortie&) = delete;
    Sortie& operator=(const Sortie&) = delete;

    // Large reports leave in blocks of this size.
    static constexpr std::size_t kBloc = 1u << 16;

    void Ecrit(std::string_view s) {
        tampon_.append(s);
        if (tampon_.size() >= kBloc) Vide();
    }

    void Vide() {
        const int e = EcritTout(fd_, tampon_);
        // Nothing more goes to a stream that has failed once.
        tampon_.clear();
        if (e != 0) throw ErreurFlux(kStatutEcriture, "écriture impossible sur " + nom_ + " : " + Cause(e, true));
    }

private:
    int fd_;
    std::string nom_;
    std::string tampon_;
};

// Lines of an input descriptor, each handed over as soon as its end is read.
// A line is never held past kLongueurMax bytes: a longer one is reported at
// once and the rest of it is skipped.
class LecteurLignes {
public:
    static constexpr std::size_t kLongueurMax = 4096;

    enum class Resultat { Ligne, TropLongue, Fin };

    LecteurLignes(int fd, std::string nom) : fd_(fd), nom_(std::move(nom)), tampon_(1u << 16) {}

    // The next line, without its '\n'. TropLongue leaves the first bytes of
    // the line in ligne; Fin once the input is over. avant_lecture runs
    // before each read, which may wait for the writer of the input.
    template <class AvantLecture>
    Resultat Suivante(std::string& ligne, AvantLecture&& avant_lecture) {
        ligne.clear();
        for (;;) {
            if (debut_ == fin_ && !fini_) avant_lecture();
            if (debut_ == fin_ && !Remplit()) {
                const bool fin_de_ligne = !saute_ && !ligne.empty();
                saute_ = false;
                return fin_de_ligne ? Resultat::Ligne : Resultat::Fin;
            }
            const char* d = tampon_.data() + debut_;
            const auto* nl = static_cast<const char*>(std::memchr(d, '\n', fin_ - debut_));
            const std::size_t n = nl != nullptr ? static_cast<std::size_t>(nl - d) : fin_ - debut_;
            if (saute_) {
                debut_ += n + (nl != nullptr ? 1 : 0);
                if (nl != nullptr) saute_ = false;
                continue;
            }
            if (ligne.size() + n > kLongueurMax) {
                const std::size_t garde = kLongueurMax - ligne.size();
                ligne.append(d, garde);
                debut_ += garde;
                saute_ = true;
                return Resultat::TropLongue;
            }
            ligne.append(d, n);
            debut_ += n;
            if (nl != nullptr) {
                ++debut_;
                return Resultat::Ligne;
            }
        }
    }

private:
    // One read: whatever is there, so that a line typed or piped in is seen
    // without waiting for more. False at the end of the input.
    bool Remplit() {
        if (fini_) return false;
        for (;;) {
            const ssize_t r = ::read(fd_, tampon_.data(), tampon_.size());
            if (r > 0) {
                debut_ = 0;
                fin_ = static_cast<std::size_t>(r);
                return true;
            }
            if (r == 0) {
                // A terminal would wait for another end of input otherwise.
                fini_ = true;
                return false;
            }
            const int e = errno;
            if (e == EINTR) continue;
            if (e == EAGAIN || e == EWOULDBLOCK) {
                Attends(fd_, POLLIN);
                continue;
            }
            throw ErreurFlux(kStatutLecture, "lecture impossible sur " + nom_ + " : " + Cause(e, false));
        }
    }

    int fd_;
    std::string nom_;
    std::vector<char> tampon_;
    std::size_t debut_ = 0, fin_ = 0;
    bool saute_ = false;
    bool fini_ = false;
};

}  // namespace vorel::cli
