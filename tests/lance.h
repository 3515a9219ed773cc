// SPDX-License-Identifier: MIT
// vorel-solveur run as a user would, for the tests of its command line: its
// arguments, its standard streams where a test puts them, its exit status
// and what it wrote.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace vorel::test {

namespace fs = std::filesystem;

struct Resultat {
    int statut;  // exit status, or 128 + signal
    std::string sortie, erreur;
};

inline std::string Lis(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline int Statut(int w) { return WIFEXITED(w) ? WEXITSTATUS(w) : WIFSIGNALED(w) ? 128 + WTERMSIG(w) : -1; }

// A folder of its own under the temporary directory, made by mkdtemp. A
// name taken from the process id was shared by every Dossier of one test (a
// run's folder inside a test's own), and the first to end removed the
// other's files with its own.
struct Dossier {
    fs::path p = Cree();
    Dossier() = default;
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
    ~Dossier() {
        std::error_code e;
        fs::remove_all(p, e);
    }
    static fs::path Cree() {
        std::string modele = (fs::temp_directory_path() / "vorel-cli-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + modele);
        return modele;
    }
};

// Where a standard stream of the program goes.
struct Flux {
    enum Genre { Defaut, Chemin, Ferme, Descripteur } genre = Defaut;
    std::string chemin;
    int fd = -1;
    static Flux Vers(std::string c) { return {Chemin, std::move(c), -1}; }
    static Flux Fermee() { return {Ferme, {}, -1}; }
    static Flux De(int fd) { return {Descripteur, {}, fd}; }
};

struct Lancement {
    std::vector<std::string> args;
    std::string entree;  // standard input, unless stdin says otherwise
    Flux stdin_, stdout_, stderr_;
    bool ignore_sigpipe = false;
    // Shell commands run before the program, which the shell then becomes
    // (limits set by ulimit).
    std::string prelude{};
};

inline std::vector<char*> Argv(const Lancement& l, std::vector<std::string>& garde) {
    garde = l.args;
    garde.insert(garde.begin(), VOREL_SOLVEUR);
    if (!l.prelude.empty()) garde.insert(garde.begin(), {"/bin/sh", "-c", l.prelude + "\nexec \"$0\" \"$@\""});
    std::vector<char*> v;
    for (auto& a : garde) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

inline void Place(posix_spawn_file_actions_t* a, int cible, const Flux& f, const fs::path& defaut, int mode) {
    switch (f.genre) {
        case Flux::Defaut: posix_spawn_file_actions_addopen(a, cible, defaut.c_str(), mode, 0600); break;
        case Flux::Chemin: posix_spawn_file_actions_addopen(a, cible, f.chemin.c_str(), mode, 0600); break;
        case Flux::Ferme: posix_spawn_file_actions_addclose(a, cible); break;
        case Flux::Descripteur: posix_spawn_file_actions_adddup2(a, f.fd, cible); break;
    }
}

inline pid_t Demarre(const Lancement& l, const fs::path& dir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    Place(&actions, 0, l.stdin_, dir / "in", O_RDONLY);
    Place(&actions, 1, l.stdout_, dir / "out", O_WRONLY | O_CREAT | O_TRUNC);
    Place(&actions, 2, l.stderr_, dir / "err", O_WRONLY | O_CREAT | O_TRUNC);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaut;
    sigemptyset(&defaut);
    if (!l.ignore_sigpipe) sigaddset(&defaut, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaut);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> garde;
    auto argv = Argv(l, garde);
    pid_t pid = -1;
    const int e = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return e == 0 ? pid : -1;
}

inline Resultat LanceAvec(const Lancement& l) {
    const Dossier d;
    std::ofstream(d.p / "in", std::ios::binary) << l.entree;
    const pid_t pid = Demarre(l, d.p);
    int w = 0;
    if (pid <= 0 || ::waitpid(pid, &w, 0) != pid) return {-1, "", "lancement impossible"};
    return {Statut(w), Lis(d.p / "out"), Lis(d.p / "err")};
}

inline Resultat Lance(const std::vector<std::string>& args, const std::string& entree = "") {
    return LanceAvec(Lancement{args, entree, {}, {}, {}});
}

}  // namespace vorel::test
