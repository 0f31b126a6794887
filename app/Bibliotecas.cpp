/*
 * Finds and opens a shared library. It tries the executable's own folder, then the lib folder
 * beside it, then the bare name for the dynamic linker's search. The first successful dlopen wins.
 * When /proc/self/exe cannot be read, only the bare name is tried.
 */
#include "Bibliotecas.h"

#include <dlfcn.h>

namespace dativa {

std::vector<std::filesystem::path> LocaisBiblioteca(const std::string& nome) {
    std::vector<std::filesystem::path> locais;
    std::error_code erro;
    const auto executavel = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (!erro) {
        const auto pasta = executavel.parent_path();
        locais.push_back(pasta / nome);
        locais.push_back((pasta / ".." / "lib" / nome).lexically_normal());
    }
    locais.emplace_back(nome);  // no slash: the system's library search
    return locais;
}

void* CarregaBiblioteca(const std::string& nome) {
    for (const auto& local : LocaisBiblioteca(nome))
        if (void* h = ::dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    return nullptr;
}

}  // namespace dativa
