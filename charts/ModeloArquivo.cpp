/*
 * Builds a file name from a template by replacing each brace field with a value of the document,
 * and claims a path under that name that no other file has. Expande walks the template and asks
 * Campo for each field's value; ParteDeNome cleans every value so that it cannot add or climb
 * folders. ConfereModeloArquivo expands against a sample document and keeps only the error.
 * AplicaModeloArquivo keeps the name. GravaColetaNoModelo expands the template, reserves the path
 * with ReservaArquivoLivre and then writes to it, removing the reserved file if the write fails.
 */
#include "ModeloArquivo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "ArquivoDtv.h"
#include "FormatoData.h"
#include "Geral.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {

constexpr int kTextoCampoDesconhecido = 426, kTextoChaveAberta = 427, kTextoModeloSemNome = 428,
              kTextoPastaNaoCriada = 429;
constexpr const char* kFormatoData = "yyyy-mm-dd_hhnnss";
// More numbered names than anyone keeps of one collection; past it the folder is the problem.
constexpr int kMaxNumero = 10000;

// A value as a piece of a file name: no folder separator, no control character, no name that
// means "this folder" or "the one above".
std::string ParteDeNome(const std::string& valor) {
    std::string s;
    // Apara trims the value first. Each byte is read as unsigned, so UTF-8 bytes of 0x80 and above
    // pass through, while bytes below 0x20 and 0x7F are dropped; "A/B" becomes "A-B".
    for (unsigned char ch : Apara(valor)) {
        if (ch == '/')
            s += '-';
        else if (ch >= 0x20 && ch != 0x7F)
            s += static_cast<char>(ch);
    }
    // A value that comes down to "." or ".." is emptied, so a title cannot name the folder itself
    // or its parent.
    if (s == "." || s == "..") s.clear();
    return s;
}

// The value of one field ("coleta:yyyy-mm-dd"), or nullopt when the field is unknown.
std::optional<std::string> Campo(const std::string& campo, const COLETA& c) {
    // The split is at the first colon: "coleta:yyyy-mm-dd" gives nome "coleta" and formato
    // "yyyy-mm-dd". A bare "inicio" takes kFormatoData.
    const std::size_t doisPontos = campo.find(':');
    const std::string nome = campo.substr(0, doisPontos);
    const std::string formato =
        doisPontos == std::string::npos ? kFormatoData : campo.substr(doisPontos + 1);
    const auto data = [&](DataHora d) { return ParteDeNome(FormataDataHora(formato, d)); };
    // serie and titulo take no format. "serie:x" falls through to the date names, matches none and
    // gives nullopt.
    if (nome == "serie" && doisPontos == std::string::npos)
        return FormataNumeroSerie(static_cast<uint32_t>(c.NumeroSerie));
    if (nome == "titulo" && doisPontos == std::string::npos) {
        // A logger without a title still gives its file a name.
        const std::string titulo = ParteDeNome(c.Titulo);
        return titulo.empty() ? FormataNumeroSerie(static_cast<uint32_t>(c.NumeroSerie)) : titulo;
    }
    // "{fim:}" has an empty format and is refused as unknown.
    if (formato.empty()) return std::nullopt;
    if (nome == "inicio") return data(c.DataInicial);
    if (nome == "fim") return data(c.DataFinal);
    if (nome == "coleta") return data(c.MomentoColeta);
    return std::nullopt;
}

// The expansion, or the refusal in `erro`.
std::string Expande(const std::string& modelo, const COLETA& c, std::string& erro) {
    std::string nome;
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] != '{') {
            nome += modelo[i];
            continue;
        }
        // The search starts at i, so a "{" inside a field becomes part of its name, and that name
        // is then unknown. A "}" with no "{" before it is copied as text.
        const std::size_t fecha = modelo.find('}', i);
        if (fecha == std::string::npos) {
            erro = Texto(kTextoChaveAberta);
            return {};
        }
        const std::string campo = modelo.substr(i + 1, fecha - i - 1);
        const auto valor = Campo(campo, c);
        if (!valor) {
            erro = Texto(kTextoCampoDesconhecido) + "{" + campo + "}";
            return {};
        }
        nome += *valor;
        // The loop's ++i moves past the closing brace.
        i = fecha;
    }
    // The name is refused when it is empty, ends in "/" or has "." or ".." as its last part, for
    // example "{titulo}/" or "dados/..". The name is still returned, so callers must check erro.
    const std::filesystem::path caminho(nome);
    if (nome.empty() || nome.back() == '/' || caminho.filename() == "." ||
        caminho.filename() == "..")
        erro = Texto(kTextoModeloSemNome);
    return nome;
}

}  // namespace

std::string ConfereModeloArquivo(const std::string& modelo) {
    // Only the serial number is set; every other field keeps its default. Checking the template
    // therefore tests field names and shape, not real values.
    COLETA exemplo;
    exemplo.NumeroSerie = 1;
    std::string erro;
    Expande(modelo, exemplo, erro);
    return erro;
}

std::optional<std::string> AplicaModeloArquivo(const std::string& modelo, const COLETA& coleta) {
    std::string erro;
    std::string nome = Expande(modelo, coleta, erro);
    if (!erro.empty()) return std::nullopt;
    return nome;
}

std::optional<std::string> ReservaArquivoLivre(const std::string& caminho) {
    const std::filesystem::path p(caminho);
    std::error_code erro;
    // If there is no parent path, nothing is created and erro stays clear. A folder that already
    // exists is not an error.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), erro);
    if (erro) return std::nullopt;
    // "pasta/a.dtv" gives base "pasta/a" and extension ".dtv", so n = 3 tries "pasta/a-3.dtv". A
    // name with no extension, "a", tries "a-2".
    const std::string base = (p.parent_path() / p.stem()).string();
    const std::string extensao = p.extension().string();
    for (int n = 1; n <= kMaxNumero; ++n) {
        const std::string candidato = n == 1 ? caminho : base + "-" + std::to_string(n) + extensao;
        // O_EXCL makes the existence check and the creation one step: a name that is taken fails
        // with EEXIST and the next number is tried. Any other errno ends the search.
        const int fd = ::open(candidato.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidato;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    // All kMaxNumero names were taken.
    return std::nullopt;
}

std::optional<std::string> GravaColetaNoModelo(const COLETA& coleta, const std::string& modelo) {
    std::string erro;
    const std::string nome = Expande(modelo, coleta, erro);
    if (!erro.empty()) {
        Mensagem(erro);
        return std::nullopt;
    }
    const auto livre = ReservaArquivoLivre(nome);
    if (!livre) {
        Mensagem(Texto(kTextoPastaNaoCriada) + nome);
        return std::nullopt;
    }
    // On failure no message is shown here; the reserved empty file is removed.
    if (!GravaArquivoDtv(coleta, *livre)) {
        std::error_code ignorado;
        std::filesystem::remove(*livre, ignorado);  // the empty file that claimed the name
        return std::nullopt;
    }
    return livre;
}

}  // namespace dativa
