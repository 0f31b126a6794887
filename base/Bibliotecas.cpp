/*
 * Finds and loads the libraries the program opens at run time. LocaisBiblioteca lists the
 * candidate paths in order, CarregaBiblioteca opens the first one that loads, and
 * ArquivoBiblioteca reports which file that was.
 */
#include "Bibliotecas.h"

#include <dlfcn.h>
#include <link.h>

namespace dativa {

std::vector<std::filesystem::path> LocaisBiblioteca(const std::string& nome) {
    std::vector<std::filesystem::path> locais;
    std::error_code erro;
    // /proc/self/exe names the running executable; when it cannot be read, only the bare name
    // below is tried.
    const auto executavel = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (!erro) {
        const auto pasta = executavel.parent_path();
        locais.push_back(pasta / nome);
        // lexically_normal folds the "..", so the path is the plain directory next to the
        // executable's folder.
        locais.push_back((pasta / ".." / "lib" / nome).lexically_normal());
        locais.push_back((pasta / ".." / "lib" / "dativa" / nome).lexically_normal());
    }
    locais.emplace_back(nome);  // no slash: the system's library search
    return locais;
}

// RTLD_NOW resolves every symbol at load, so a candidate with an unresolved symbol fails here and
// the next one is tried.
void* CarregaBiblioteca(const std::string& nome) {
    for (const auto& local : LocaisBiblioteca(nome))
        if (void* h = ::dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    return nullptr;
}

std::filesystem::path ArquivoBiblioteca(const std::string& nome) {
    void* h = CarregaBiblioteca(nome);
    if (!h) return {};
    std::filesystem::path arquivo;
    link_map* mapa = nullptr;
    // The link map's l_name is the path the loader actually used; dlclose then drops the reference
    // this call took.
    if (::dlinfo(h, RTLD_DI_LINKMAP, &mapa) == 0 && mapa && mapa->l_name) arquivo = mapa->l_name;
    ::dlclose(h);
    return arquivo;
}

}  // namespace dativa
