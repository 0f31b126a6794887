/*
 * Reads section "ARQUIVO" of the settings file into an ArquivoColetas, putting defaults in place
 * of empty or missing keys. The default folder is "Dativa" under the documents folder, which comes
 * from the desktop's user-dirs.dirs or else "~/Documents"; Caminho then joins folder and template.
 */
#include "ArquivoColetas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ArquivoIni.h"

namespace dativa {

namespace {

constexpr const char* kSecao = "ARQUIVO";
constexpr const char* kModeloPadrao = "{serie}/{coleta}_{titulo}.dtv";

std::string Casa() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// XDG_DOCUMENTS_DIR="$HOME/Documentos": the value between quotes, $HOME replaced.
std::string PastaDeUserDirs(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo);
    const std::string chave = "XDG_DOCUMENTS_DIR=";
    for (std::string linha; std::getline(f, linha);) {
        // Only a line starting with the key counts, and the first such line decides.
        if (linha.rfind(chave, 0) != 0) continue;
        std::string valor = linha.substr(chave.size());
        // An unquoted value gives empty, so the caller falls back to "~/Documents".
        if (valor.size() < 2 || valor.front() != '"' || valor.back() != '"') return {};
        valor = valor.substr(1, valor.size() - 2);
        // With HOME=/home/u, "$HOME/Documentos" becomes "/home/u/Documentos".
        if (valor.rfind("$HOME", 0) == 0) valor = Casa() + valor.substr(5);
        return valor.front() == '/' ? valor : std::string{};
    }
    return {};
}

}  // namespace

std::string ArquivoColetas::Caminho() const {
    if (!modelo.empty() && modelo.front() == '/') return modelo;
    return (std::filesystem::path(pasta) / modelo).string();
}

ArquivoColetas LeArquivoColetasIni() {
    const ArquivoIni ini(CaminhoIni());
    ArquivoColetas a;
    // Only the exact text "FALSE" turns the archive off; "false" keeps it on.
    a.ativo = ini.Le(kSecao, "ATIVO", "TRUE") != "FALSE";
    a.pasta = ini.Le(kSecao, "PASTA", "");
    if (a.pasta.empty())
        a.pasta = (std::filesystem::path(PastaDocumentosUsuario()) / "Dativa").string();
    a.modelo = ini.Le(kSecao, "MODELO", "");
    if (a.modelo.empty()) a.modelo = kModeloPadrao;
    return a;
}

std::string PastaDocumentosUsuario() {
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME is ignored in favour of "~/.config".
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else
        config = std::filesystem::path(Casa()) / ".config";
    const std::string pasta = PastaDeUserDirs(config / "user-dirs.dirs");
    return pasta.empty() ? (std::filesystem::path(Casa()) / "Documents").string() : pasta;
}

}  // namespace dativa
