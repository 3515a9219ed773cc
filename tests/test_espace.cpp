// SPDX-License-Identifier: MIT
// vorel-solveur --coups - over every board of the piece set: its answers,
// 65,880 lines, must stay byte for byte those of the first version of the
// search, which this checksum records. Any change of a path, of the
// tie-break between shortest paths or of the set of hopeless boards shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "plateaux.h"

extern char** environ;

namespace vorel {
namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits.
struct Empreinte {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t octets = 0, lignes = 0;
    void Ajoute(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ull;
            lignes += p[i] == '\n';
        }
        octets += n;
    }
};

// Of the output of the search before its records became compact
// (sha256 16bd94147dcc142c4e05300b6e309c25e1b6e8e2800b635c90f709373b6db62a).
constexpr std::uint64_t kEmpreinte = 0x32d9826d15ba2db6ull;
constexpr std::size_t kOctets = 7178500;

TEST(Espace, ToutesLesReponses) {
    const auto tous = test::TousLesPlateaux();
    ASSERT_EQ(tous.size(), 65880u);
    const fs::path entree = fs::temp_directory_path() / ("vorel-espace-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(entree, std::ios::binary);
        for (const std::string& t : tous) f << t << '\n';
    }
    const int fd = ::open(entree.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int tube[2];
    ASSERT_EQ(::pipe2(tube, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    std::array<char*, 4> args{const_cast<char*>(VOREL_SOLVEUR), const_cast<char*>("--coups"),
                              const_cast<char*>("-"), nullptr};
    pid_t pid = 0;
    const int e = posix_spawn(&pid, VOREL_SOLVEUR, &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    ::close(tube[1]);
    ASSERT_EQ(e, 0);

    Empreinte empreinte;
    std::array<char, 1 << 16> tampon;
    for (ssize_t n; (n = ::read(tube[0], tampon.data(), tampon.size())) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        ASSERT_GT(n, 0);
        empreinte.Ajoute(tampon.data(), static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    int statut = 0;
    ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
    fs::remove(entree);

    // Some boards have no solution: status 1.
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 1);
    EXPECT_EQ(empreinte.lignes, tous.size());
    EXPECT_EQ(empreinte.octets, kOctets);
    EXPECT_EQ(empreinte.h, kEmpreinte) << std::hex << empreinte.h;
}

}  // namespace
}  // namespace vorel
