/*
 * Builds the spreadsheet CSV of a chart's readings and saves it. TextoCsv clamps the requested
 * range to the readings and picks the channels the list window shows. It then writes the
 * byte-order mark, a header naming each channel with its unit, and one line per reading with the
 * date-time and the values. GravaArquivoCsv passes those bytes to GravaArquivoSeguro and shows the
 * write-error warning when that returns false.
 */
#include "ExportacaoCsv.h"

#include "FormatoData.h"
#include "Geral.h"
#include "GravacaoSegura.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kCanal1 = 100, kCanal2 = 101, kErroGravacao = 229;
constexpr int kTextoColunaMomento = 391;
constexpr const char* kBom = "\xEF\xBB\xBF";

// RFC 4180: a field holding a comma, a quote or a line end goes in quotes, its quotes doubled.
std::string Campo(const std::string& texto) {
    // A field with none of these characters goes out unchanged; otherwise `TANQUE "A"` becomes
    // `"TANQUE ""A"""`.
    if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
    std::string campo = "\"";
    for (char c : texto) {
        if (c == '"') campo += '"';
        campo += c;
    }
    return campo + "\"";
}

std::string NomeCanal(int rotulo, const std::string& nome, const std::string& unidade) {
    std::string texto = Texto(rotulo);
    if (!Apara(nome).empty()) texto += " " + Apara(nome);
    if (!Apara(unidade).empty()) texto += " (" + Apara(unidade) + ")";
    return Campo(texto);
}

}  // namespace

std::string TextoCsv(const COLETA& c, size_t primeira, size_t ultima) {
    // Clamping keeps `k - 1` in bounds; when first ends up beyond last, only the header is
    // written.
    if (primeira < 1) primeira = 1;
    if (ultima > c.Leituras.size()) ultima = c.Leituras.size();
    // The channels the list window shows.
    const bool canal1 = c.NumCanais >= 2 || (c.NumCanais == 1 && c.TipoCanal1 != -1);
    const bool canal2 =
        c.NumCanais >= 2 || (c.NumCanais == 1 && c.TipoCanal1 == -1 && c.TipoCanal2 != -1);
    std::string texto = kBom + Campo(Texto(kTextoColunaMomento));
    if (canal1) texto += "," + NomeCanal(kCanal1, c.NomeCanal1, c.Unidade1);
    if (canal2) texto += "," + NomeCanal(kCanal2, c.NomeCanal2, c.Unidade2);
    texto += "\r\n";
    // The reservation is a guess of 40 bytes per line; readings 3 to 5 add room for 120 bytes.
    texto.reserve(texto.size() + (ultima >= primeira ? ultima - primeira + 1 : 0) * 40);
    for (size_t k = primeira; k <= ultima; ++k) {
        const LEITURA& l = c.Leituras[k - 1];
        texto += FormataDataHora("yyyy-mm-dd\"T\"hh:nn:ss", l.Momento);
        if (canal1) texto += "," + FormataNumero(l.Valor1, c.CasasDecimais1, '.');
        if (canal2) texto += "," + FormataNumero(l.Valor2, c.CasasDecimais2, '.');
        texto += "\r\n";
    }
    return texto;
}

bool GravaArquivoCsv(const COLETA& c, const std::string& caminho, size_t primeira, size_t ultima) {
    if (GravaArquivoSeguro(caminho, TextoCsv(c, primeira, ultima))) return true;
    Mensagem(Texto(kErroGravacao), Icone::Aviso);
    return false;
}

}  // namespace dativa
