// SPDX-License-Identifier: MIT
// The one instance of a process's long build, which a thread that must keep
// answering can carry out a slice at a time before anyone asks for it.
#pragma once

#include <memory>
#include <mutex>

namespace vorel {

template <class T>
class Chantier {
public:
    // One slice further: avance(T&) goes on and says whether the build is
    // complete; true at once when the instance has taken the build over
    // (and may still be finishing it).
    template <class Cree, class Avance>
    bool Poursuit(Cree cree, Avance avance) {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (pris_) return true;
        if (!objet_) objet_ = cree();
        return avance(*objet_);
    }
    // The build as far as the slices took it (or a new one), for the
    // instance to finish; later slices have nothing to do.
    template <class Cree>
    std::unique_ptr<T> Prend(Cree cree) {
        const std::lock_guard<std::mutex> garde(verrou_);
        pris_ = true;
        return objet_ ? std::move(objet_) : cree();
    }

private:
    std::mutex verrou_;
    std::unique_ptr<T> objet_;
    bool pris_ = false;
};

}  // namespace vorel
