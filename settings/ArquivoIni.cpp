#include "ArquivoIni.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "ArquivoRegular.h"
#include "Cp1252.h"
#include "GravacaoSegura.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr const char* kNomeArquivo = "DATIVA_II.INI";
constexpr const char* kSecaoComunicacao = "COMUNICACAO";
constexpr const char* kSecaoPortas = "PORTAS";
// A settings file is a few hundred bytes; a larger one is not read into memory.
constexpr std::size_t kMaxIni = 1 << 20;

constexpr int kTextoIniIlegivel = 388;
constexpr int kTextoIniNaoGravado = 389;

// One line of the file as it stands: its bytes and the line end that followed them ("\r\n",
// "\n", or nothing on a last line without one).
struct Linha {
    std::string texto;
    std::string fim;
};

enum class Tipo { Outra, Secao, Chave };

// What a line means: a section header with its name, a key with its name and where its value
// starts, or anything else (comments, blank lines, stray text).
struct Sentido {
    Tipo tipo = Tipo::Outra;
    std::string nome;
    std::size_t inicioValor = 0;
};

bool Branco(char c) {
    return c == ' ' || c == '\t';
}

std::string Apara(const std::string& s) {
    std::size_t i = 0, f = s.size();
    while (i < f && Branco(s[i]))
        ++i;
    while (f > i && Branco(s[f - 1]))
        --f;
    return s.substr(i, f - i);
}

// Names compare as the platform's profile functions do: ASCII letters without case.
bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

Sentido Interpreta(const std::string& texto) {
    Sentido s;
    const std::string aparado = Apara(texto);
    if (aparado.empty() || aparado[0] == ';') return s;
    if (aparado[0] == '[') {
        const auto fecha = aparado.find(']');
        s.tipo = Tipo::Secao;
        s.nome =
            Apara(aparado.substr(1, fecha == std::string::npos ? std::string::npos : fecha - 1));
        return s;
    }
    const auto igual = texto.find('=');
    if (igual == std::string::npos) return s;
    s.nome = Apara(texto.substr(0, igual));
    if (s.nome.empty()) return s;
    s.tipo = Tipo::Chave;
    s.inicioValor = igual + 1;
    while (s.inicioValor < texto.size() && Branco(texto[s.inicioValor]))
        ++s.inicioValor;
    return s;
}

// The lines of the file: none when it is missing, nothing when it cannot be read as a file.
std::optional<std::vector<Linha>> LeLinhas(const std::filesystem::path& caminho) {
    std::vector<Linha> linhas;
    FalhaArquivoRegular falha;
    const auto conteudo = LeArquivoRegular(caminho.string(), kMaxIni, falha);
    if (!conteudo) {
        std::error_code erro;
        if (!std::filesystem::exists(caminho, erro) && !erro) return linhas;
        return std::nullopt;
    }
    const std::string& bytes = *conteudo;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto nl = bytes.find('\n', i);
        if (nl == std::string::npos) {
            linhas.push_back({bytes.substr(i), ""});
            break;
        }
        const bool cr = nl > i && bytes[nl - 1] == '\r';
        linhas.push_back({bytes.substr(i, nl - i - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
        i = nl + 1;
    }
    return linhas;
}

// Where a section and a key of it stand among the lines.
struct Posicao {
    std::optional<std::size_t> secao;  // its header line
    std::optional<std::size_t> chave;  // the key's line
    std::size_t ultimaDaSecao = 0;     // its last line that is not blank
};

Posicao Localiza(const std::vector<Linha>& linhas, const std::string& secao,
                 const std::string& chave) {
    Posicao p;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Sentido s = Interpreta(linhas[i].texto);
        if (!p.secao) {
            if (s.tipo == Tipo::Secao && MesmoNome(s.nome, secao)) p.secao = p.ultimaDaSecao = i;
            continue;
        }
        if (s.tipo == Tipo::Secao) break;
        if (!Apara(linhas[i].texto).empty()) p.ultimaDaSecao = i;
        if (!p.chave && s.tipo == Tipo::Chave && MesmoNome(s.nome, chave)) p.chave = i;
    }
    return p;
}

std::string SemAspas(std::string valor) {
    valor = Apara(valor);
    if (valor.size() >= 2 && (valor[0] == '"' || valor[0] == '\'') && valor.back() == valor[0])
        valor = valor.substr(1, valor.size() - 2);
    return valor;
}

bool NomeAceitavel(const std::string& nome, const char* proibidos) {
    const std::string aparado = Apara(nome);
    return !aparado.empty() && aparado == nome && aparado[0] != ';' && aparado[0] != '[' &&
           nome.find_first_of(proibidos) == std::string::npos;
}

// The path's folder is made when missing; the save itself keeps the old file whole until the
// new one is complete on disk.
bool GravaSubstituindo(const std::filesystem::path& destino, const std::string& bytes) {
    std::error_code erro;
    if (destino.has_parent_path()) std::filesystem::create_directories(destino.parent_path(), erro);
    return GravaArquivoSeguro(destino.string(), bytes);
}

// The settings file says once per run what it cannot do: a file that cannot be read gives the
// defaults and will not be rewritten either; one that cannot be written loses this run's
// settings. Remembered by path, so that another settings file speaks for itself.
void AvisaUmaVez(int texto) {
    static std::string avisado;
    const std::string caminho = CaminhoIni().string();
    if (avisado == caminho) return;
    avisado = caminho;
    Mensagem(Texto(texto) + "\n" + caminho, Icone::Aviso);
}

// The program's settings file, with the warning when it cannot be read.
ArquivoIni IniDoPrograma() {
    ArquivoIni ini(CaminhoIni());
    if (!ini.Legivel()) AvisaUmaVez(kTextoIniIlegivel);
    return ini;
}

std::optional<std::string> LeIni(const std::string& secao, const std::string& chave) {
    return IniDoPrograma().Le(secao, chave);
}

}  // namespace

bool ArquivoIni::Legivel() const {
    return LeLinhas(caminho_).has_value();
}

std::optional<std::string> ArquivoIni::Le(const std::string& secao,
                                          const std::string& chave) const {
    const auto linhas = LeLinhas(caminho_);
    if (!linhas) return std::nullopt;
    const Posicao p = Localiza(*linhas, utf8ToCp1252(secao), utf8ToCp1252(chave));
    if (!p.chave) return std::nullopt;
    const std::string& texto = (*linhas)[*p.chave].texto;
    return cp1252ToUtf8(SemAspas(texto.substr(Interpreta(texto).inicioValor)));
}

std::string ArquivoIni::Le(const std::string& secao, const std::string& chave,
                           const std::string& padrao) const {
    return Le(secao, chave).value_or(padrao);
}

bool ArquivoIni::Grava(const std::string& secao, const std::string& chave,
                       const std::string& valor) {
    const std::string s = utf8ToCp1252(secao), c = utf8ToCp1252(chave), v = utf8ToCp1252(valor);
    if (!NomeAceitavel(s, "]\r\n") || !NomeAceitavel(c, "=\r\n") ||
        v.find_first_of("\r\n") != std::string::npos)
        return false;

    // A file that cannot be read cannot be rewritten without losing what it holds.
    auto lidas = LeLinhas(caminho_);
    if (!lidas) return false;
    auto& linhas = *lidas;
    const Posicao p = Localiza(linhas, s, c);
    if (p.chave) {
        Linha& linha = linhas[*p.chave];
        linha.texto = linha.texto.substr(0, Interpreta(linha.texto).inicioValor) + v;
    } else {
        std::size_t depois;  // the new lines go after this one
        std::vector<Linha> novas;
        if (p.secao) {
            depois = p.ultimaDaSecao;
        } else {
            depois = linhas.empty() ? 0 : linhas.size() - 1;
            if (!linhas.empty() && !Apara(linhas.back().texto).empty()) novas.push_back({"", ""});
            novas.push_back({"[" + s + "]", ""});
        }
        novas.push_back({c + "=" + v, ""});
        for (auto& nova : novas)
            nova.fim = "\r\n";
        if (!linhas.empty() && linhas[depois].fim.empty()) linhas[depois].fim = "\r\n";
        const auto onde = linhas.empty() ? linhas.end() : linhas.begin() + depois + 1;
        linhas.insert(onde, novas.begin(), novas.end());
    }

    std::string bytes;
    for (const auto& linha : linhas)
        bytes += linha.texto + linha.fim;
    return GravaSubstituindo(caminho_, bytes);
}

std::filesystem::path CaminhoIni() {
    if (const char* ini = std::getenv("DATIVA_II_INI"); ini && *ini) return ini;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / kNomeArquivo;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* usuario = getpwuid(getuid());
        home = usuario ? usuario->pw_dir : "";
    }
    return std::filesystem::path(home) / ".config" / kNomeArquivo;
}

int LePortaIni() {
    const std::string valor = LeIni(kSecaoComunicacao, "PORTA").value_or("2");
    int porta = 0;
    const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), porta);
    if (erro != std::errc() || fim != valor.data() + valor.size()) return 0;
    return porta >= 1 && porta <= 4 ? porta : 0;
}

bool PortaIniGravada() {
    return LeIni(kSecaoComunicacao, "PORTA").has_value();
}

bool GravaPortaIni(int porta) {
    ArquivoIni ini = IniDoPrograma();
    if (ini.Grava(kSecaoComunicacao, "PORTA", std::to_string(porta))) return true;
    AvisaUmaVez(kTextoIniNaoGravado);
    return false;
}

bool LeModoDebugIni() {
    return LeIni(kSecaoComunicacao, "DEBUG").value_or("FALSE") != "FALSE";
}

std::array<std::string, 4> LePortasMapeadasIni() {
    const ArquivoIni ini = IniDoPrograma();
    std::array<std::string, 4> portas;
    for (int n = 1; n <= 4; ++n)
        portas[n - 1] = ini.Le(kSecaoPortas, "COM" + std::to_string(n), "");
    return portas;
}

void CopiaPortasParaAmbiente() {
    const auto portas = LePortasMapeadasIni();
    for (int n = 1; n <= 4; ++n)
        if (!portas[n - 1].empty())
            setenv(("COMLINKA_COM" + std::to_string(n)).c_str(), portas[n - 1].c_str(), 1);
}

}  // namespace dativa
